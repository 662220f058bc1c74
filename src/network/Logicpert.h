#pragma once

// Layout data of the logic network view. The document holds one by value; the
// layout itself comes with the logic network view.
class Tlogicpert
{ };
