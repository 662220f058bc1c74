#pragma once

#include <QLayout>
#include <QList>

// Lays its items out left to right and starts a new row where the next one would not
// fit, so that a strip of tools keeps every button whole in a narrow window or at a
// large font. Each row is as high as its highest item; items keep their size hints.
class TFlowLayout : public QLayout
{
public:
    explicit TFlowLayout(QWidget *parent = nullptr);
    ~TFlowLayout() override;
    TFlowLayout(const TFlowLayout &) = delete;
    TFlowLayout &operator=(const TFlowLayout &) = delete;

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    // The height the items take in `rect`; places them too unless `measureOnly`.
    int Arrange(const QRect &rect, bool measureOnly) const;

    QList<QLayoutItem *> m_items;
};
