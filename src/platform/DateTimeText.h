#pragma once

#include <QString>

// Date-time texts in the display formats of the calendar: patterns built from
// yyyy, yy, MM, dd, HH, mm and ss (zzz for milliseconds when reading); every other
// character of a pattern, the Chinese unit characters included, is a literal.
// Independent of the process locale.
namespace datetimetext {

// The value formatted with the pattern, its time of day rounded to the millisecond.
QString format(double value, const QString &pattern);

// Reads the text in one pattern: numbers of MM, dd, HH, mm and ss take one or two
// digits, yyyy four, yy two (put in the century window of fifty years around the
// current year); a blank matches any run of blanks; a pattern without a year takes
// the current year. False when the text does not fit the pattern or names no valid
// date-time.
bool parse(const QString &text, const QString &pattern, double &out);

} // namespace datetimetext

namespace datetimetext {

// The platform's text of a date-time: the time alone below 1, the date alone for a
// whole day, otherwise date and time.
QString platformText(double value);

} // namespace datetimetext
