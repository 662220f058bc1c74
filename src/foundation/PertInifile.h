#pragma once

#include <QString>

#include <cstdint>

// The program's settings file "lcpertIniFile.INI" in the APPDATA folder. Stateless:
// each read opens the file for that one value.
class TPertInifile
{
public:
    static QString FileName();
    // Key "DotInv" of section "PertConfig": the dot spacing of dashed lines in
    // picture export and printing; 1 when the file or the key cannot be read.
    static std::int32_t ReadDotInv();
};
