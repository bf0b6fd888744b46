#pragma once

// The text every Enter command carries to the gimbal's boot loader. The loader answers only an
// Enter that carries exactly these five characters, so the library and any loader it talks to
// must agree on them.

constexpr char kRomflashEntryTag[] = "LK4RB";
constexpr int kRomflashEntryTagLength = 5;

static_assert(sizeof(kRomflashEntryTag) == kRomflashEntryTagLength + 1,
              "the entry tag is five characters on the line");
