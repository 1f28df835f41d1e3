// Fuzz target for the text readers of vectors and matrices. The first byte
// chooses the reader (the stream form of a vector, the value list of a
// vector, a matrix with or without its size header), the rest is the text.
// Any text may be refused by its reader (a KxError of the reader's own), but
// reading never crashes; and
// what was read is written to a text that reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "KxIO/KxTextTestStream.h"
#include "KxMatrix.h"
#include "KxObject.h"
#include "KxVector.h"

namespace {

using kxfuzz::Require;

enum eReader : uint8_t { kVectorStream, kVectorValues, kMatrixWithHeader, kMatrixValues, kReaders };

std::string Written(const KxVector& v)
{
    KxTextTestStream stream;
    v.Write(stream);
    return stream.Bytes();
}

KxVector ReadVector(const std::string& text)
{
    KxTextTestStream stream(text);
    KxVector v;
    v.Read(stream);
    return v;
}

// The stream reader refuses with these codes, in its own file or its
// tokenizer's; the matrix reader in its own.
bool IsVectorRefusal(const KxError& error)
{
    return kxfuzz::IsRefusal(error,
                             {KxErr::FormatErr, KxErr::ArgErr, KxErr::IndexError, KxErr::MemFullErr,
                              KxErr::BufferTooSmall},
                             {"Vector.cpp", "XStream.cpp"});
}

bool IsMatrixRefusal(const KxError& error)
{
    return kxfuzz::IsRefusal(error, {KxErr::FormatErr, KxErr::ArgErr}, {"Matrix.cpp"});
}

void CheckVectorStream(const std::string& text)
{
    KxVector v;
    try {
        v = ReadVector(text);
    } catch (const KxError& error) {
        Require(IsVectorRefusal(error));
        return;
    }
    Require(v.GetDim() > 0);
    const std::string first = Written(v);
    const std::string second = Written(ReadVector(first));
    Require(second == first);
}

void CheckVectorValues(const KxString& text)
{
    KxVector v;
    v.SetString(text);
    // Each value takes at least one character.
    Require(v.GetDim() <= text.length());
    const KxString first = v.GetString();
    KxVector again;
    again.SetString(first);
    Require(again.GetString() == first);
}

void CheckMatrix(const KxString& text, KxMatrix& m, int flags)
{
    try {
        m.SetString(text, flags);
    } catch (const KxError& error) {
        Require(IsMatrixRefusal(error));
        return;
    }
    const KxString first = m.GetString(nullptr, flags);
    KxMatrix again(m.Height(), m.Width());
    again.SetString(first, flags);
    Require(again.GetString(nullptr, flags) == first);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > 65536)
        return 0;
    const uint8_t reader = data[0] % kReaders;
    const uint8_t shape = data[1];
    const std::string bytes(reinterpret_cast<const char*>(data + 2), size - 2);
    const KxString text(bytes.c_str(), static_cast<long>(std::strlen(bytes.c_str())));
    const int lineBreaks = (shape & 0x80) ? KxMatrix::kLineBreaks : 0;
    switch (reader) {
    case kVectorStream:
        CheckVectorStream(bytes);
        break;
    case kVectorValues:
        CheckVectorValues(text);
        break;
    case kMatrixWithHeader: {
        KxMatrix m;
        CheckMatrix(text, m, lineBreaks);
        break;
    }
    case kMatrixValues: {
        // The size the text's values fill: up to 8 by 8.
        KxMatrix m(1 + shape % 8, 1 + shape / 8 % 8);
        CheckMatrix(text, m, KxMatrix::kNoHeader | lineBreaks);
        break;
    }
    }
    return 0;
}
