#pragma once

// Registers the program's compiled resources (cards at the normal size, sounds,
// textures, cursors, icons). Safe to call more than once.
void orvInitResources();
