#pragma once

#include "model/UnitWords.h"

#include <QWidget>

// A widget as the duration helpers see the control that holds a duration row.
class TWidgetContainer : public TContainerControl
{
public:
    explicit TWidgetContainer(QWidget *widget)
        : m_widget(widget)
    { }
    int Width() const override { return m_widget->width(); }
    void SetWidth(int width) override { m_widget->resize(width, m_widget->height()); }

private:
    QWidget *m_widget;
};
