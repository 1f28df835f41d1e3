#include "KxMeasDevice.h"

#include <algorithm>
#include <cstring>

#include "KxObject.h"

namespace {

// The base keys that answer a constant; a buffer that cannot hold the
// answer and its NUL is ArgErr.
struct ConstantKey {
    const char* key;
    const char* answer;
};

const ConstantKey kConstantKeys[] = {
    {"NeedsWhiteCalibration", "0"},
    {"NeedsBlackCalibration", "0"},
    {"Lumimeter", "0"},
    {"Version", "23397"},
    {"SupportsDeviceCalibrations", "0"},
    {"SupportsMeasurementConditions", "0"},
};

// Writes text cut to resultSize - 1 bytes and its NUL; nothing at all
// without a buffer or without room for the NUL.
void CopyCut(const char* text, char* result, long resultSize)
{
    if (result == nullptr || resultSize < 1)
        return;
    const size_t room = static_cast<size_t>(resultSize) - 1;
    const size_t length = std::min(std::strlen(text), room);
    std::memcpy(result, text, length);
    result[length] = '\0';
}

// Hands the last error's text to the host and clears it. Without room for
// even the NUL nothing is written and the error stays for a later read.
void AnswerLastError(char* result, long resultSize)
{
    if (result == nullptr)
        KX_THROW(KxErr::ArgErr);
    if (resultSize < 1)
        return;
    const KxError last = KxGetLastError();
    CopyCut(last.what(), result, resultSize);
    KxSetLastError(KxError());
}

}  // namespace

void KxMeasDevice::Delete(void* object)
{
    if (object != nullptr)
        static_cast<KxMeasDevice*>(object)->Delete();
}

void KxMeasDevice::Delete()
{
    try {
        Close();
    } catch (...) {
        // A host that deletes a device must never see the close fail.
    }
    delete this;
}

void KxMeasDevice::SetPort(int)
{
    KX_THROW(KxErr::UndefProc);
}

KxMeasDevice::~KxMeasDevice() = default;

void KxMeasDevice::ReadWrite(const char* key, const char*, char* result, long resultSize)
{
    if (key == nullptr)
        KX_THROW(KxErr::ArgErr);
    if (std::strcmp(key, "LastError") == 0) {
        AnswerLastError(result, resultSize);
        return;
    }
    for (const ConstantKey& row : kConstantKeys) {
        if (std::strcmp(key, row.key) != 0)
            continue;
        if (result == nullptr || resultSize <= static_cast<long>(std::strlen(row.answer)))
            KX_THROW(KxErr::ArgErr);
        CopyAnswer(row.answer, result, resultSize);
        return;
    }
    // A key that no class knows is answered with the empty text.
    CopyAnswer("", result, resultSize);
}

void KxMeasDevice::CopyAnswer(const char* text, char* result, long resultSize)
{
    CopyCut(text, result, resultSize);
}
