/*
 * Gives the work dialog tests a document, a controller over it and the dialog itself, with helpers
 * to find controls, works, nodes and free chart points. A test loads the sample project, then
 * calls open, which builds a new controller and dialog over the current document. Control lookups
 * need an open dialog, while the work and node lookups need just the document.
 */
#pragma once

#include "dialogs/work/Worktablefm.h"
#include "dialogs/work/WorktablefmCtr.h"
#include "foundation/widgets/LcDateTimeEdit.h"
#include "network/Edge.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "network/Vertex.h"
#include "support/NotifyRecorder.h"
#include "support/SampleProjectFile.h"
#include "support/WordbookFiles.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// A document and the dialog over a controller built on it, filled as when shown.
class WorkDialog : public ::testing::Test
{
public:
    void loadSample(int viewMode = 5)
    {
        LoadSampleProject(doc);
        doc.SetViewMode(ViewModeFromFile(viewMode));
        // The view mode is set before the refresh, and the wait lets the geometry settle before
        // tests look nodes up by position.
        doc.Refresh();
        doc.WaitForGeometryPass();
    }

    void open(int mode, Tedge *work = nullptr, Tvertex *node = nullptr, TPosition2D start = {},
        TPosition2D middle = {}, TPosition2D end = {})
    {
        // The old dialog points to the old controller, so it must be gone before the controller is
        // replaced.
        dialog.reset();
        ctr = std::make_unique<TWorktablefmCtr>(mode, &facade, &doc, work, node, start, middle, end);
        dialog = std::make_unique<Tworktablefm>(ctr.get());
        // Called directly, so the dialog is filled without being put on screen.
        dialog->FormShow();
    }

    template <class Control = QLineEdit> Control *control(const char *name) const
    {
        auto *found = dialog->findChild<Control *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    TLcDateTimeEdit *picker(const char *name) const
    {
        // The lookup uses the Qt base class and the cast then narrows it, giving null for a
        // control of another type.
        return dynamic_cast<TLcDateTimeEdit *>(control<QDateTimeEdit>(name));
    }
    void setKind(const QString &kind) const
    {
        auto *kinds = control<QComboBox>("typecob");
        // An unknown kind gives index -1, which clears the selection.
        kinds->setCurrentIndex(kinds->findText(kind));
    }

    // The last message box's text and caption; empty when none was shown.
    QString lastText() const { return messages.empty() ? QString() : messages.last().text; }
    QString lastCaption() const { return messages.empty() ? QString() : messages.last().caption; }

    std::vector<Tedge *> works() const
    {
        std::vector<Tedge *> all;
        doc.CollectAllEdges(all);
        return all;
    }
    Tedge *work(const QString &name) const
    {
        for (Tedge *each : works())
            if (each->GetWorkName() == name)
                return each;
        // A missing work gives null without a failure, so a test can also check that a work is
        // absent.
        return nullptr;
    }
    // A point of the chart in empty space: no node near it.
    TPosition2D emptyPoint(double x) const
    {
        TPosition2D point(x, 0.0);
        // Tries y = 3.0, 10.3, 17.6 and so on below 2000 at the given x. If none is free, the
        // failure is recorded and the last point tried is returned.
        for (double y = 3.0; y < 2000.0; y += 7.3) {
            point.y = y;
            if (!doc.FindVertexAtPoint(point))
                return point;
        }
        ADD_FAILURE() << "no empty point";
        return point;
    }
    Tvertex *nodeWith(const std::function<bool(const Tvertex &)> &test) const
    {
        for (const auto &node : doc.GetVertices())
            if (test(*node) && doc.FindVertexAtPoint(node->GetPosition()) == node.get())
                return node.get();
        ADD_FAILURE() << "no such node";
        return nullptr;
    }

    ScopedProgramFiles files;
    NotifyRecorder messages;
    // The facade, controller and dialog declared below depend on the document, and reverse
    // destruction takes them down before it.
    Tpertgra doc;
    TPertHeader facade {&doc};
    std::unique_ptr<TWorktablefmCtr> ctr;
    std::unique_ptr<Tworktablefm> dialog;
};
