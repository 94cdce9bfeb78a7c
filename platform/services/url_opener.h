// Opens an address in the desktop's browser or store app (xdg-open). Only http and https
// addresses are opened; the address is passed as one argument, never through a shell.
#pragma once

#include <string>

// True when the opener was started; false, with a warning line, otherwise.
bool OpenUrl(const std::string& url);
