/*
 * KxAlertSound.h - the desktop's alert sound for code without a toolkit.
 *
 * Plays the sound theme's "bell" event through the desktop's sound server;
 * where no sound server runs nothing is played. Every call is counted, so
 * that tests can tell how often the sound was asked for.
 */
#ifndef KXALERTSOUND_H
#define KXALERTSOUND_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define KX_ALERT_SOUND_API __attribute__((visibility("default")))

/* Starts the "bell" event and returns at once; never fails. */
KX_ALERT_SOUND_API void KxAlertSoundPlay(void);

/* The number of KxAlertSoundPlay calls so far in this process. */
KX_ALERT_SOUND_API uint32_t KxAlertSoundCallCount(void);

#ifdef __cplusplus
}
#endif

#endif /* KXALERTSOUND_H */
