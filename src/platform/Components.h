#pragma once

#include "platform/PlatformFont.h"

#include <QByteArray>

#include <optional>

// A strict reader of the binary component stream ("TPF0") that old font records
// embed: one edit control whose Font properties carry a font. It keeps only the
// Font properties of the root control, steps over every other value by its type
// tag and builds nothing the stream names. Nesting is bounded, every length is
// checked against the data, and a stream that does not parse gives nothing.
namespace components {

// The default font with the root control's Font properties applied in stream
// order, or nothing when the stream is not a well-formed component stream.
std::optional<TPlatformFont> readRootFont(const QByteArray &stream);

} // namespace components
