// The error codes of KxError, apart from the error type itself so that
// headers that raise errors without including the core can name them.
#pragma once

#include <cstdint>

// The error codes, each with the name what() prints for it. The list has
// gaps (30, 65): codes are not indexes.
#define KX_ERROR_CODES(X)            \
    X(0, NoErr)                      \
    X(1, UndefProc)                  \
    X(2, UnexpectedErr)              \
    X(3, ArgErr)                     \
    X(4, MemFullErr)                 \
    X(5, BufferError)                \
    X(6, BufferTooSmall)             \
    X(7, IndexError)                 \
    X(8, EOFReached)                 \
    X(9, NotFound)                   \
    X(10, WrongDataType)             \
    X(11, FileInvalidDesc)           \
    X(12, FileNotOpen)               \
    X(13, FileLengthFailed)          \
    X(14, FileSeekFailed)            \
    X(15, FilePosFailed)             \
    X(16, FileReadFailed)            \
    X(17, FileWriteFailed)           \
    X(18, FileAccessErr)             \
    X(19, FormatErr)                 \
    X(20, PtrInvalid)                \
    X(21, StringInvalid)             \
    X(22, DivZero)                   \
    X(23, DimMismatch)               \
    X(24, SingularMatrixErr)         \
    X(25, MatrixSVDErr)              \
    X(26, LibraryNLoadErr)           \
    X(27, CreateObjectErr)           \
    X(28, IllegalMeasurementData)    \
    X(29, InvalidGammaTable)         \
    X(31, InvalidICCTag)             \
    X(32, MissingICCTag)             \
    X(33, MissingICCTagData)         \
    X(34, InvalidTrafo)              \
    X(35, TrafoCreationErr)          \
    X(36, ICCProfileClassErr)        \
    X(37, InvalidFileSpec)           \
    X(38, IllegalMeasureMode)        \
    X(39, MeasDeviceNotFound)        \
    X(40, VideocardHasNoGammaTable)  \
    X(41, CalibrationFailed)         \
    X(42, GeneralErr)                \
    X(43, IOErr)                     \
    X(44, MathErr)                   \
    X(45, TrafoErr)                  \
    X(46, ColorErr)                  \
    X(47, ColorTrafoErr)             \
    X(48, ICCTrafoErr)               \
    X(49, NoSystemProfile)           \
    X(50, SystemProfileNotSet)       \
    X(51, OutOfRange)                \
    X(52, SyntaxError)               \
    X(53, DBError)                   \
    X(54, CommandNotFound)           \
    X(55, ObjectNotFound)            \
    X(56, Cancel)                    \
    X(57, WrongObjectType)           \
    X(58, ResourceNotFound)          \
    X(59, NoMeasurementData)         \
    X(60, MeasureCommunicationError) \
    X(61, MeasureUnexpectedReply)    \
    X(62, PDFError)                  \
    X(63, VersionErr)                \
    X(64, DecodeErr)                 \
    X(66, MonitorNotFound)           \
    X(67, ThreadError)               \
    X(68, SystemError)               \
    X(69, DirCreationError)          \
    X(70, WrongSensorPosition)       \
    X(71, MeasureFailed)             \
    X(72, CustomError)               \
    X(73, Timeout)                   \
    X(74, DeviceError)               \
    X(75, FeatureMissing)            \
    X(76, WarningErr)                \
    X(77, ErrReadOnly)               \
    X(78, FlatteningFailed)          \
    X(79, SpotColorNotFound)         \
    X(80, SpotColorLibNotFound)      \
    X(81, InitializationError)       \
    X(82, AssignedProfileNotFound)

// The error codes by name: KxErr::ArgErr, KxErr::FormatErr, ...
struct KxErr {
    // The enumeration is unscoped, so KxErr::ArgErr converts to the uint32_t that KxError and
    // KxGetErrorName take without a cast, while the struct around it keeps common words such as
    // NotFound, Timeout or Cancel out of the global namespace. The fixed underlying type gives the
    // codes the same width as KxError's own field. Two values are also written as bare numbers in
    // KxError's constructor: 0 is neither logged nor recorded, and 56 is not recorded as the last
    // error. Renumbering NoErr or Cancel here would silently break those tests.
    enum : uint32_t {
#define KX_ERROR_ENUMERATOR(code, name) name = code,
        // Each row turns into one enumerator: X(3, ArgErr) becomes "ArgErr = 3,". KxObject.cpp
        // expands the same list into gErrorTable, where the name is turned into a string, so one
        // new row supplies both the constant and its printed name, and renaming a row changes the
        // text of errors raised without a message. The compiler accepts two rows with the same
        // number, but KxGetErrorName searches from the top and would report the first name for
        // both. The macro is undefined right after use.
        KX_ERROR_CODES(KX_ERROR_ENUMERATOR)
#undef KX_ERROR_ENUMERATOR
    };
};
