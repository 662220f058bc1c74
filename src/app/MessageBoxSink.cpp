/*
 * Shows the program's messages and file choices as Qt dialogs. Two sinks are handed to the notify
 * layer; each builds a dialog from the request, runs it modally and turns the result back into
 * plain terms: an answer for a message, a path or nothing for a file choice. The mapping functions
 * stand between the two sets of enumerations.
 */
#include "app/MessageBoxSink.h"

#include "platform/Notify.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>
#include <QMessageBox>

namespace {

QMessageBox::Icon toBoxIcon(notify::Icon icon)
{
    // There is no default label, so a compiler can warn when an enumerator is added; the return
    // below serves values outside the enumeration.
    switch (icon) {
    case notify::Icon::None: return QMessageBox::NoIcon;
    case notify::Icon::Information: return QMessageBox::Information;
    case notify::Icon::Warning: return QMessageBox::Warning;
    case notify::Icon::Error: return QMessageBox::Critical;
    case notify::Icon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toBoxButtons(notify::Buttons buttons)
{
    switch (buttons) {
    case notify::Buttons::Ok: return QMessageBox::Ok;
    case notify::Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case notify::Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case notify::Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case notify::Buttons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton toBoxButton(notify::Answer answer)
{
    switch (answer) {
    case notify::Answer::Ok: return QMessageBox::Ok;
    case notify::Answer::Cancel: return QMessageBox::Cancel;
    case notify::Answer::Yes: return QMessageBox::Yes;
    case notify::Answer::No: return QMessageBox::No;
    case notify::Answer::Retry: return QMessageBox::Retry;
    }
    return QMessageBox::Ok;
}

notify::Answer fromBoxButton(int button)
{
    switch (button) {
    case QMessageBox::Cancel: return notify::Answer::Cancel;
    case QMessageBox::Yes: return notify::Answer::Yes;
    case QMessageBox::No: return notify::Answer::No;
    case QMessageBox::Retry: return notify::Answer::Retry;
    // Ok and every code without a case of its own answer Ok.
    default: return notify::Answer::Ok;
    }
}

// "text|pattern|text|pattern" as the filters of a file dialog.
QStringList toDialogFilters(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // "Text|*.txt;*.csv" becomes "Text (*.txt *.csv)", the form Qt expects. A last part without a
    // partner is dropped, and an empty filter gives an empty list.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + QStringLiteral(" (") + QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')) + QLatin1Char(')');
    return filters;
}

} // namespace

void installFileDialogSink()
{
    notify::setFileSink([](const notify::FileRequest &request) -> std::optional<QString> {
        QFileDialog dialog(QApplication::activeWindow());
        dialog.setObjectName(request.name);
        const bool save = request.kind == notify::FileRequest::Kind::Save;
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dialog.setNameFilters(toDialogFilters(request.filter));
        dialog.setDefaultSuffix(request.defaultExtension);
        if (!request.initialFolder.isEmpty())
            dialog.setDirectory(request.initialFolder);
        // Qt asks before overwriting by default in save mode, so the option is needed only to turn
        // the question off.
        if (save && !request.overwritePrompt)
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
        // A cancelled dialog gives no value, which the caller can tell from a path.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().constFirst();
    });
}

void installMessageBoxSink()
{
    notify::setSink([](const notify::Message &message) {
        QMessageBox box(toBoxIcon(message.icon), message.caption, message.text, toBoxButtons(message.buttons),
                        message.topmost ? nullptr : QApplication::activeWindow());
        // Set before exec shows the box, since changing window flags hides a window already on
        // screen. A topmost box also has no parent, so it does not depend on the active window.
        if (message.topmost)
            box.setWindowFlag(Qt::WindowStaysOnTopHint);
        if (message.defaultButton)
            box.setDefaultButton(toBoxButton(*message.defaultButton));
        return fromBoxButton(box.exec());
    });
}
