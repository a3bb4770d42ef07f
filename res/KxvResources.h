#pragma once

// Registers the shared resources (":/res/...") of the static library; call
// once before the first resource is opened.
void kxvInitResources();
