#pragma once

// The help pages (tools/helpgen), compiled into their own library because the generator
// stands on the game library: `:/orv/help/<context>.html`.

// Registers the help pages. Safe to call more than once.
void orvInitHelp();
