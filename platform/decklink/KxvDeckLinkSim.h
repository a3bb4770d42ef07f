#pragma once

// Inspection hooks of the simulated capture driver, for tests only: the
// plug-in never includes this header.

#include "KxvDeckLinkDriver.h"

extern "C" {
// Driver objects alive now (devices, iterators, display modes, frames); a
// balanced user brings it back to where it started.
KXV_DECKLINK_API int KxvDeckLinkSimLiveObjects();
// Texts handed out and not yet freed with DLFreeString.
KXV_DECKLINK_API int KxvDeckLinkSimLiveStrings();
// Threads of the run time that called CoInitialize more often than
// CoUninitialize, counted over the whole process.
KXV_DECKLINK_API int KxvDeckLinkSimComUsers();
}
