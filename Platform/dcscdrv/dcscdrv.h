/*
 * dcscdrv.h - the instrument driver interface as the huecatch plug-in uses it.
 *
 * The instrument maker's driver library is not available on this platform;
 * this header describes the calls the plug-in makes, and the library built
 * beside it (dcscdrv_sim.cpp) answers them with a simulated instrument.
 *
 * Every function returns an int32_t result: 0 is success, any other value is a
 * driver result code that DCSC_GetErrorMessage turns into text.
 */
#ifndef DCSCDRV_H
#define DCSCDRV_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define DCSC_API __attribute__((visibility("default")))

/* Result codes. */
#define DCSC_OK 0
#define DCSC_ERR_NOT_CONNECTED ((int32_t)0xE0010001u)
#define DCSC_ERR_NO_INSTRUMENT ((int32_t)0xE0010002u)
#define DCSC_ERR_INVALID_ARGUMENT ((int32_t)0xE0010003u)
#define DCSC_ERR_COMMUNICATION ((int32_t)0xE0010010u)
#define DCSC_ERR_CALIBRATION ((int32_t)0xE0010020u)
#define DCSC_ERR_TEMPERATURE ((int32_t)0xE0010030u)
#define DCSC_ERR_OUTPUT_MODE ((int32_t)0xE0010040u)
/* The instrument moved while it measured; the record still carries values,
   which a scan accepts. */
#define DCSC_WARN_MOTION ((int32_t)0xE0010053u)

/* DCSC_SetOutputMode: X, Y and Z as 32-bit floats in the record. */
#define DCSC_OUTPUT_XYZ_FLOAT 32

/* DCSC_Calibrate. */
#define DCSC_CALIBRATE_WHITE 0
#define DCSC_CALIBRATE_BLACK 1

/* Button status bits handed to the button call-back. */
#define DCSC_BUTTON_PRESS 0x01
#define DCSC_BUTTON_END_SCAN 0x80

/* Error texts are NUL-terminated strings of 32-bit characters. */
#ifdef __cplusplus
typedef char32_t DCSC_WChar;
#else
typedef uint32_t DCSC_WChar;
#endif

/* The 60-byte measurement record of DCSC_Measure. */
typedef struct DCSC_MeasureRecord {
    uint8_t outputMode;     /* 0: the output mode, DCSC_OUTPUT_XYZ_FLOAT */
    uint8_t driverData[35]; /* 1..35: the driver's own */
    int32_t reserved[3];    /* 36, 40, 44 */
    float X;                /* 48 */
    float Y;                /* 52 */
    float Z;                /* 56 */
} DCSC_MeasureRecord;

#ifdef __cplusplus
static_assert(sizeof(DCSC_MeasureRecord) == 60, "measurement record is 60 bytes");
static_assert(offsetof(DCSC_MeasureRecord, X) == 48, "X at byte 48");
static_assert(offsetof(DCSC_MeasureRecord, Y) == 52, "Y at byte 52");
static_assert(offsetof(DCSC_MeasureRecord, Z) == 56, "Z at byte 56");
#else
_Static_assert(sizeof(DCSC_MeasureRecord) == 60, "measurement record is 60 bytes");
_Static_assert(offsetof(DCSC_MeasureRecord, X) == 48, "X at byte 48");
#endif

/* Called by the driver with the button status whenever the instrument's
   button is pressed; possibly on a thread of the driver's own. */
typedef void (*DCSC_ButtonCallBack)(int32_t status);

DCSC_API int32_t DCSC_OpenConnection(void);
DCSC_API int32_t DCSC_CloseConnection(void);

/* Identity of the connected instrument, each written to *value on success. */
DCSC_API int32_t DCSC_GetUnitID(int32_t* value);
DCSC_API int32_t DCSC_GetFirmwareVer(int32_t* value);
DCSC_API int32_t DCSC_GetTileID(int32_t* value);
DCSC_API int32_t DCSC_GetDeviceType(int32_t* value); /* 1 or 2 */

/* Installs the button call-back (null removes it). It stays installed until
   it is replaced, also when the connection is closed. */
DCSC_API int32_t DCSC_SetButtonCallBack(DCSC_ButtonCallBack callback);

/* The plug-in passes (2, 17) for scanning and (0, 16) for spot measuring. */
DCSC_API int32_t DCSC_SetAutoTrigger(int32_t trigger, int32_t option);

DCSC_API int32_t DCSC_SetOutputMode(int32_t mode);
DCSC_API int32_t DCSC_Measure(DCSC_MeasureRecord* record);
DCSC_API int32_t DCSC_Calibrate(int32_t kind);

/* Writes the NUL-terminated text of `code` into `buffer`, at most `count`
   characters including the NUL. */
DCSC_API int32_t DCSC_GetErrorMessage(int32_t code, DCSC_WChar* buffer, int32_t count);

#ifdef __cplusplus
}
#endif

#endif /* DCSCDRV_H */
