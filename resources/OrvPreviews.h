#pragma once

// The preview pictures of the game selection dialog, dealt at build time by
// orv_previewgen (tools/previewgen) and compiled into their own library, apart from the
// program's other resources because the generator itself stands on those. They land in
// the program's resource tree like any bitmap: `:/orv/bitmap/<685 + game>`.

// Registers the preview pictures. Safe to call more than once.
void orvInitPreviews();
// Takes them away again (tests that need the program without its dealt previews).
void orvReleasePreviews();

// Every preview picture has this size.
inline constexpr int OrvPreviewWidth = 200;
inline constexpr int OrvPreviewHeight = 150;
