#pragma once

#include "SampleDocument.h"

#include "annotate/BiaoZhu.h"
#include "annotate/PertPicture.h"
#include "platform/Notify.h"

#include <QString>

#include <optional>
#include <vector>

// The sample project with the annotation dialog and the file dialog answered by the
// test: each dialog shown is recorded, the annotation dialog answers `dialogAnswer`
// and the file dialog names `chosenFile`.
class AnnotationFixture : public SampleDocument
{
protected:
    AnnotationFixture()
    {
        notify::setModalSink([this](const QString &name, const notify::ModalShow &) {
            dialogs.push_back(name);
            return dialogAnswer;
        });
        notify::setFileSink([this](const notify::FileRequest &request) {
            fileRequests.push_back(request);
            return chosenFile;
        });
    }
    ~AnnotationFixture() override
    {
        notify::setModalSink({});
        notify::setFileSink({});
    }

    // The annotations and pictures of the view now shown.
    const std::vector<std::unique_ptr<TBiaoZhu>> &Annotations()
    {
        return doc.GetViewMode() == TViewMode::Gantt ? doc.GetGantt().annotations : doc.GetAnnotations();
    }
    const std::vector<std::unique_ptr<TPertPicture>> &Pictures()
    {
        return doc.GetViewMode() == TViewMode::Gantt ? doc.GetGantt().pictures : doc.GetPictures();
    }
    void RemoveLastAnnotation()
    {
        const TBiaoZhu *last = Annotations().back().get();
        if (!doc.RemoveAnnotation(last))
            doc.GetGantt().DeleteAnnotation(last);
    }

    // A 40 by 20 box anchored at the point, in the view now shown.
    TBiaoZhu &AnnotationAt(const TPosition2D &topLeft)
    {
        double ax = 0.0, ox = 0.0, ay = 0.0, oy = 0.0;
        doc.GetAnchorAtPoint(topLeft, ax, ox, ay, oy);
        doc.AddAnnotation(std::make_unique<TBiaoZhu>(ax, ox, ay, oy, 40.0, 20.0));
        return *Annotations().back();
    }
    TPertPicture &PictureAt(const TPosition2D &topLeft)
    {
        double ax = 0.0, ox = 0.0, ay = 0.0, oy = 0.0;
        doc.GetAnchorAtPoint(topLeft, ax, ox, ay, oy);
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        doc.AddPicture(std::make_unique<TPertPicture>(ax, ox, ay, oy, 40.0, 20.0, image, QStringLiteral(".bmp")));
        return *Pictures().back();
    }

    notify::Answer dialogAnswer = notify::Answer::Ok;
    std::optional<QString> chosenFile;
    std::vector<QString> dialogs;
    std::vector<notify::FileRequest> fileRequests;
};
