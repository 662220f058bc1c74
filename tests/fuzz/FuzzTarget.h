#pragma once

// What every fuzz target shares. A target defines LLVMFuzzerTestOneInput; linked with
// libFuzzer it is fuzzed, linked with ReplayMain.cpp it reads the files and folders on
// its command line once each, as the test run replays the corpus.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

namespace fuzz {

// The input as bytes, without a copy; it lives as long as the call.
inline QByteArray Bytes(const std::uint8_t *data, std::size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
}

// A folder of this process's own, made at the first call and removed at exit.
QString ScratchFolder();
// Writes the input as `name` in the scratch folder, replacing the previous input of
// that name, and returns its path: for the readers that take a file.
QString WriteInput(const QByteArray &bytes, const QString &name);

} // namespace fuzz
