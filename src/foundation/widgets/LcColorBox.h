#pragma once

#include <QComboBox>

#include <cstdint>

// A drop-down list of colours, each shown as a swatch with its name: first the
// custom colour (choosing it opens the colour dialog), then the standard, extended
// and system colours. Selecting a colour that is not listed makes it the custom one.
class TLcColorBox : public QComboBox
{
    Q_OBJECT

public:
    explicit TLcColorBox(QWidget *parent = nullptr);

    std::int32_t Selected() const;
    void SetSelected(std::int32_t color);

private:
    void SetCustomColor(std::int32_t color);
    void PickCustomColor();
};
