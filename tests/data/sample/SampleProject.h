#pragma once

#include <QString>

class Tpertgra;

// The sample project shipped beside the program: an office building of a few dozen
// works on five rows, with two sub-plans, a split work, milestones, two holiday
// rest periods and a small resource library that the resource chart shows.
namespace sampleproject {

// File name of the sample inside the program's "samples" folder.
inline QString FileName()
{
    return QStringLiteral("sample_project.prt");
}

// Builds the project into an empty document and recalculates it.
void Build(Tpertgra &document);

} // namespace sampleproject
