#pragma once

#include "network/PertHeader.h"
#include "network/Pertgra.h"

#include <gtest/gtest.h>

// Reads data/samples/sample_project.prt into an empty document, unmodified and laid out.
inline void LoadSampleProject(Tpertgra &document)
{
    TPertHeader facade(&document);
    ASSERT_TRUE(facade.LoadFromFile(QStringLiteral(LC_TEST_DATA_DIR "/../../data/samples/sample_project.prt"), false));
    document.WaitForGeometryPass();
    document.SetModified(false);
}
