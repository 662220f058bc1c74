#pragma once

#include <exception>

// The exception box: the text of a platform error, of any other standard
// exception, or the empty text for anything else; the program title as caption.
void ShowApplicationException(std::exception_ptr error);
