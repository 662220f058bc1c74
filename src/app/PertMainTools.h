#pragma once

#include "network/ViewMode.h"

#include <QString>

#include <memory>
#include <vector>

class CPertCommand;
class QWidget;
class Tedge;
class Tpertgra;

// The program's tool of a tool-strip button for a document (none while no project
// is open), opening the real dialogs. The buttons whose tool depends on the view
// mode are only asked with a document whose view has such a tool.
std::unique_ptr<CPertCommand> CreateStripTool(const QString &buttonName, Tpertgra *document);

// The page the help command opens.
QString HelpPageAddress();

// The selected works that share the first selected work's parent work (the work
// whose sub-plan holds them), in their order.
std::vector<Tedge *> WorksOfFirstSelectedLevel(const std::vector<Tedge *> &selected);

// The five buttons whose tool the chooser picks by the document's view mode.
bool IsViewDependentToolButton(const QString &buttonName);
// View modes with select, add, delete and float tools: 0 (also the resource Gantt
// chart), 1, 2, 4 and 5.
bool ViewHasChooserTools(TViewMode viewMode);

// Days per cell of the export: the step field as an integer, 1 when it is empty or
// no number.
int ExportStepOfText(const QString &text);

// The cover window shown while the program starts, none once it is gone. The first
// activation of the main window or of a project window closes and frees it.
QWidget *&CoverWindow();
void CloseCoverWindow();
