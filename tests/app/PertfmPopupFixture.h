#pragma once

#include "PertfmFixture.h"
#include "annotate/BiaoZhu.h"
#include "app/PertfmPopup.h"
#include "foundation/Rectdb.h"
#include "gantt/ListGanttEdgeRow.h"
#include "network/Fenzu.h"
#include "support/AnswerModal.h"
#include "support/NotifyRecorder.h"

#include <QAction>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

// A work of the document or of its sub-plans by name; none when there is none.
inline Tedge *WorkNamed(const Tpertgra &document, const QString &name)
{
    std::vector<Tedge *> works;
    document.CollectAllEdges(works);
    for (Tedge *work : works)
        if (work->GetWorkName() == name)
            return work;
    return nullptr;
}

inline std::vector<QString> Names(std::initializer_list<const char *> names)
{
    std::vector<QString> out;
    for (const char *name : names)
        out.push_back(QString::fromUtf8(name));
    return out;
}

// The project window's popup driven at a point: the items are shown for the view
// and triggered as the menu would; modal dialogs are recorded by name and answered.
class PertfmPopupTest : public PertfmTest
{
protected:
    void TearDown() override
    {
        notify::setModalSink({});
        PertfmTest::TearDown();
    }

    TPertfmPopup &popup() const { return window->GetPopup(); }
    QAction *item(const char *name) const { return popup().GetItem(QLatin1String(name)); }
    Tpertgra &doc() const { return *window->GetDocument(); }

    // A right click at the world point (zoom 100): the popup point is set and the
    // popup counted.
    void rightClickAt(QPoint point)
    {
        move(point);
        press(Qt::RightButton, point);
        release(Qt::RightButton, point);
    }

    // The item as the open menu triggers it.
    void choose(const char *name)
    {
        popup().pertppmenuPopup();
        QAction *chosen = item(name);
        ASSERT_NE(chosen, nullptr) << name;
        chosen->trigger();
    }

    // Every modal dialog is answered with `answer` and its name kept.
    void answerModals(notify::Answer answer, std::function<void(const QString &)> onShow = {})
    {
        notify::setModalSink([this, answer, onShow](const QString &name, const notify::ModalShow &) {
            dialogs.push_back(name);
            if (onShow)
                onShow(name);
            return answer;
        });
    }

    // The real delete dialog runs and is confirmed; other dialogs answer Cancel.
    void confirmDeleteDialogs()
    {
        notify::setModalSink([this](const QString &name, const notify::ModalShow &show) {
            dialogs.push_back(name);
            if (name != QLatin1String("TDeletefm") || !show)
                return notify::Answer::Cancel;
            ClickOnNextModal(QStringLiteral("btnok"));
            return show();
        });
    }

    // The paint-box point over the middle of the work's line.
    QPoint pointOnWork(const Tedge &work) const
    {
        const TPosition2D from = work.GetStartVertex()->GetPosition();
        const TPosition2D to = work.GetEndVertex()->GetPosition();
        const double y = work.GetRowY(doc());
        return QPoint(int((from.x + to.x) / 2.0), int(y));
    }

    Tedge *workNamed(const QString &name) const { return WorkNamed(doc(), name); }

    // The middle of the work's bar in the Gantt view.
    QPoint pointOnGanttBar(const Tedge &work) const
    {
        const TPertHeader &header = *window->GetHeader();
        const int index = header.GetGanttRows().IndexOfEdge(&work);
        TRectdb row;
        double startX = 0.0, endX = 0.0;
        if (!header.GetGanttRowRect(index, row) || !header.GetGanttBarRange(index, work, startX, endX))
            ADD_FAILURE() << "no bar";
        return QPoint(int((startX + endX) / 2.0), int((row.top + row.bottom) / 2.0));
    }

    // The boxes shown so far: their texts, each with the caption and the icon.
    void expectMessages(const std::vector<QString> &texts, const QString &caption, notify::Icon icon) const
    {
        std::vector<QString> shown;
        for (const notify::Message &message : messages.messages()) {
            shown.push_back(message.text);
            EXPECT_EQ(message.caption, caption) << message.text.toStdString();
            EXPECT_EQ(message.icon, icon) << message.text.toStdString();
        }
        EXPECT_EQ(shown, texts);
    }

    // A point in the band column, over the one band it then has at the top.
    QPoint addBand()
    {
        doc().SetBandColumnWidth(60.0);
        doc().AddBand(Tfenzu());
        doc().Refresh();
        doc().WaitForGeometryPass();
        window->Tpertfm::Refresh();
        const int y = int(doc().GetOrigin().y) + 5;
        for (int x = 0; x < 400; x += 2)
            if (doc().GetBandAtPoint(TPosition2D(x, y)) >= 0)
                return QPoint(x, y);
        ADD_FAILURE() << "no band column";
        return {};
    }

    NotifyRecorder messages;
    std::vector<QString> dialogs;
};
