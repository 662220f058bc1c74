#pragma once

#include "model/GanttgraStyle.h"
#include "network/NetworkBuilder.h"

#include <QString>

#include <random>
#include <vector>

// A layered project of a few hundred works whose records take every common form:
// Chinese and plain names, dummies, works with their own style, texts, quantities
// and actual times, and untouched works that keep no extra part. Calculated, not
// laid out, so that its file bytes depend on the file code alone.
inline void BuildMixedProject(Tpertgra &doc)
{
    NetworkBuilder b {doc};
    std::mt19937 random(7);
    std::vector<Tvertex *> previous;
    for (int i = 0; i < 10; ++i)
        previous.push_back(b.Node(0.0));
    for (int layer = 1, made = 0; layer <= 30; ++layer) {
        std::vector<Tvertex *> next;
        for (std::size_t i = 0; i < previous.size(); ++i) {
            Tvertex *node = b.Node(double(layer));
            const int links = 1 + int(random() % 2);
            for (int k = 0; k < links; ++k, ++made) {
                const bool dummy = random() % 5 == 0;
                Tvertex *from = k == 0 ? previous[i] : previous[random() % previous.size()];
                Tedge *work = b.Work(from, node, dummy ? 0.0 : double(1 + random() % 9),
                    dummy ? QStringLiteral("虚工作") : QStringLiteral("实工作"));
                Tworkdata &data = *work->GetWorkData();
                if (dummy)
                    continue;
                work->SetWorkName(made % 2 ? QStringLiteral("工作%1").arg(made) : QStringLiteral("Work %1").arg(made));
                switch (made % 7) {
                case 1:
                    data.SetQuantity(12.5 * made);
                    data.SetQuantityUnit(QStringLiteral("立方米"));
                    break;
                case 3:
                    data.SetActualStart(double(layer));
                    data.SetActualDuration(0.5);
                    data.SetFinishRatio(0.25);
                    break;
                case 5:
                    data.SetPlaceMode(1);
                    data.SetNamePosition(2);
                    break;
                case 6: {
                    TGanttgraStyle bar;
                    bar.height = 9.0;
                    data.SetGanttStyle(true, bar);
                    break;
                }
                default:
                    break;
                }
            }
            next.push_back(node);
        }
        previous.swap(next);
    }
    b.Recalculate();
}
