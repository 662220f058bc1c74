#pragma once

// The single-code network derived from the works. The document holds one by value;
// its boxes and links come with the single-code view.
class TAovPert
{ };
