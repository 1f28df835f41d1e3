/*
 * Defines the names that device names are compared with; the barbieri wizard tests its own against
 * one of them to choose its pages.
 */
#include "KxDeviceOptionNames.h"

const char* const kBarbieriSpectroLFPSpectropad = "barbieri Spectro LFP/Spectropad";
const char* const kBarbieriSpectroLFP = "barbieri Spectro LFP";
const char* const kBarbieriSpectropad = "barbieri Spectropad";
const char* const kTechkonSpectroDens = "TECHKON SpectroDens";
const char* const kTechkonSpectroJet = "TECHKON SpectroJet";
const char* const kExactDevice = "eXact";
const char* const kEyeOneIODevice = "eye-one iO";
