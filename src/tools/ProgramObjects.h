#pragma once

#include <QString>

class TPertCurSor;

// The program-wide objects, made in this order before any window: the cursor set
// (made once, never destroyed), the shared printer and the budget hand-off path
// (empty). Destroying ends the printer and the path; the cursor set stays.
void CreateProgramObjects();
void DestroyProgramObjects();
// None before the first CreateProgramObjects.
TPertCurSor *ProgramCursors();
// The path of the budget hand-off file the program was started with; empty when
// there is none or outside the objects' lifetime.
QString GetBudgetHandOffPath();
// Ignored outside the objects' lifetime.
void SetBudgetHandOffPath(const QString &path);
