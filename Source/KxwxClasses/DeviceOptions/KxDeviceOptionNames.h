// The exact device names that the factory of the option dialogs knows:
// the instruments that have an option dialog, as the library names them.
#pragma once

extern const char* const kBarbieriSpectroLFPSpectropad;
extern const char* const kBarbieriSpectroLFP;
extern const char* const kBarbieriSpectropad;
extern const char* const kTechkonSpectroDens;
extern const char* const kTechkonSpectroJet;
extern const char* const kExactDevice;
extern const char* const kEyeOneIODevice;
