/*
 * Keeps a file's location as one full name and works out folder, name, type and creator with the
 * help of a table of known types. Name changes go through SetFullName, which reduces doubled
 * slashes and calls SetType(0) to take the type from the extension, then a fitting creator. A
 * nonzero SetType works the other way: it takes the type from the table and rewrites the
 * extension, which leads back through SetName and SetFullName.
 */
#include "KxFileName.h"

#include "KxMacTools.h"

namespace {

constexpr uint32_t kUnknownCode = 63;  // '?', type and creator of the closing row

constexpr uint32_t FourCC(const char (&code)[5])
{
    return KxFourCharCode(code);
}

}  // namespace

// The order of rows matters, as lookups take the first match: id 6 gives JPEG and "jpg", and "jpg"
// gives JPEG, not JFIF. The closing row must stay last, since FirstRow returns it by its index
// when nothing matches.
const KxFileTypeInfo KxFileTypeInfoList[kKxFileTypeInfoRows + 1] = {
    {1, FourCC("TEXT"), FourCC("ttxt"), "txt"},
    {1, FourCC("TEXT"), FourCC("ttxt"), "text"},
    {1, FourCC("TEXT"), FourCC("KxTl"), "cie"},
    {1, FourCC("TEXT"), FourCC("KxTl"), "ref"},
    {1, FourCC("TEXT"), FourCC("****"), "it8"},
    {1, FourCC("TEXT"), FourCC("****"), "iso"},
    {1, FourCC("TEXT"), FourCC("****"), "ti3"},
    {2, FourCC("prof"), FourCC("sync"), "icc"},
    {2, FourCC("prof"), FourCC("sync"), "icm"},
    {4, FourCC("8BCO"), FourCC("8BIM"), "aco"},
    {3, FourCC("8BPS"), FourCC("8BIM"), "psd"},
    {3, FourCC("8BPS"), FourCC("8BIM"), "psb"},
    {5, FourCC("PICT"), FourCC("8BIM"), "pct"},
    {5, FourCC("PICT"), FourCC("8BIM"), "pict"},
    {6, FourCC("JPEG"), FourCC("8BIM"), "jpg"},
    {6, FourCC("JPEG"), FourCC("8BIM"), "jpeg"},
    {6, FourCC("JFIF"), FourCC("8BIM"), "jpg"},
    {20, FourCC("jpf "), FourCC("8BIM"), "jpf"},
    {20, FourCC("jp2 "), FourCC("8BIM"), "jp2"},
    {20, FourCC("jpx "), FourCC("8BIM"), "jpx"},
    {20, FourCC("j2k "), FourCC("8BIM"), "j2k"},
    {20, FourCC("j2c "), FourCC("8BIM"), "j2c"},
    {20, FourCC("pnm "), FourCC("8BIM"), "pnm"},
    {7, FourCC("TIFF"), FourCC("8BIM"), "tif"},
    {7, FourCC("TIFF"), FourCC("8BIM"), "tiff"},
    {8, FourCC("PNGf"), FourCC("8BIM"), "png"},
    {9, FourCC("TPIC"), FourCC("8BIM"), "tga"},
    {10, FourCC("..CT"), FourCC("8BIM"), "sct"},
    {11, FourCC("GIFf"), FourCC("8BIM"), "gif"},
    {12, FourCC("PDF "), FourCC("****"), "pdf"},
    {13, FourCC("BINA"), FourCC("****"), ""},
    {14, FourCC("APPL"), FourCC("****"), "exe"},
    {15, FourCC("HTML"), FourCC("****"), "html"},
    {15, FourCC("HTML"), FourCC("****"), "htm"},
    {16, FourCC("AFM "), FourCC("****"), "afm"},
    {17, FourCC("PPM "), FourCC("****"), "ppm"},
    {18, FourCC("LINK"), FourCC("****"), "link"},
    {19, FourCC("DLL "), FourCC("****"), "dll"},
    {19, FourCC("DYLB"), FourCC("****"), "dylib"},
    {21, FourCC("CSC "), FourCC("****"), "csc"},
    {22, FourCC("scri"), FourCC("****"), "script"},
    {23, FourCC("CSV "), FourCC("****"), "csv"},
    {24, FourCC("CCF "), FourCC("****"), "ccf"},
    {25, FourCC("XML "), FourCC("****"), "xml"},
    {26, FourCC("PSN "), FourCC("****"), "psn"},
    {27, FourCC("MMD "), FourCC("****"), "mmd"},
    {28, FourCC("CxF "), FourCC("****"), "cxf"},
    {29, FourCC("ICNS"), FourCC("****"), "icns"},
    {30, FourCC("GZIP"), FourCC("****"), "gz"},
    {31, FourCC("DB  "), FourCC("****"), "db"},
    {32, FourCC("TTF "), FourCC("****"), "ttf"},
    {33, FourCC("TTX "), FourCC("****"), "ttx"},
    {0, kUnknownCode, kUnknownCode, ""},
};

namespace {

// The first row that matches, else the closing row.
template <class Matches>
const KxFileTypeInfo& FirstRow(Matches matches)
{
    for (int row = 0; row < kKxFileTypeInfoRows; ++row)
        if (matches(KxFileTypeInfoList[row]))
            return KxFileTypeInfoList[row];
    return KxFileTypeInfoList[kKxFileTypeInfoRows];
}

const KxFileTypeInfo& RowOfId(KxFileType id)
{
    return FirstRow([id](const KxFileTypeInfo& info) { return info.id == id; });
}

const KxFileTypeInfo& RowOfMacType(uint32_t macType)
{
    return FirstRow([macType](const KxFileTypeInfo& info) { return info.macType == macType; });
}

const KxFileTypeInfo& RowOfExtension(const char* ext)
{
    return FirstRow(
        [ext](const KxFileTypeInfo& info) { return Kxstricmp(info.extension, ext) == 0; });
}

}  // namespace

KxFileSpec::KxFileSpec(const KxString& name, KxFolderType folder)
{
    if (folder != kKxFolderNone)
        SetPath(folder);
    if (!name.isEmpty())
        SetName(name);
}

KxFileSpec::~KxFileSpec() = default;

KxString KxFileSpec::GetFullName() const
{
    return mFullName;
}

KxString KxFileSpec::GetNativeFullName() const
{
    return mFullName;
}

void KxFileSpec::SetFullName(const KxString& fullName)
{
    // Each "//" becomes "/" and the scan goes on behind it: "///" gives "//".
    mFullName = fullName.replace(KxString("//"), KxString("/"), false);
    SetType(0);
}

void KxFileSpec::SetNativeFullName(const KxString& fullName)
{
    SetFullName(fullName);
}

// The path keeps its closing slash, so path and name join without a separator: "/a/b.txt" splits
// into "/a/" and "b.txt".
KxString KxFileSpec::GetPath() const
{
    const long slash = mFullName.findreverse('/');
    return slash < 0 ? KxString() : mFullName.substr(0, slash + 1);
}

KxString KxFileSpec::GetName() const
{
    const long slash = mFullName.findreverse('/');
    return slash < 0 ? mFullName : mFullName.substr(slash + 1, -1);
}

KxString KxFileSpec::GetBaseName() const
{
    const KxString name = GetName();
    const long dot = name.findreverse('.');
    // Only a known extension is cut, and a dot in front belongs to the name: "photo.jpg" gives
    // "photo", while "report.v2" and ".txt" stay whole.
    if (dot > 0 && Extension2Type(name.substr(dot + 1, -1)) != 0)
        return name.substr(0, dot);
    return name;
}

bool KxFileSpec::IsFile() const
{
    return !GetName().isEmpty();
}

void KxFileSpec::SetName(const KxString& name)
{
    SetFullName(GetPath() + name);
}

void KxFileSpec::SetPath(KxFolderType folder)
{
    KxString path = KxMacGetPath(folder);  // error 3 above 18

    // Only the preferences and shared-data folders take the program's sub
    // folder; no folder type has a sub folder of its own.
    KxString subFolder;
    if (folder == kKxFolderPreferences || folder == kKxFolderSharedData ||
        folder == kKxFolderSharedDataAlt)
        subFolder = SubFolderForSpecialFolders();
    if (!subFolder.isEmpty())
        path = path.isEmpty() ? subFolder : path + "/" + subFolder;

    Compose(path, GetName());
}

// An absolute name wins over the path. A path may already end in a slash, because SetFullName
// reduces the doubled one: "/a/" and "b" give "/a//b", then "/a/b".
void KxFileSpec::Compose(const KxString& path, const KxString& name)
{
    if (path.isEmpty() || IsAbsolute(name))
        SetFullName(name);
    else
        SetFullName(path + "/" + name);
}

bool KxFileSpec::IsAbsolute(const KxString& name)
{
    const int n = name.length();
    if (n == 0)
        return false;
    const char* text = name.c_str();
    if (text[0] == '/' || text[0] == '\\' || text[0] == ':')
        return true;
    // A drive form such as C:/ or C:\ .
    return n >= 3 && text[1] == ':' && (text[2] == '/' || text[2] == '\\');
}

void KxFileSpec::SetType(KxFileType id)
{
    if (id == 0) {
        DeriveTypeFromExtension();
        return;
    }
    // The type must be set first, as creator and extension are both chosen from it.
    // AdjustExtension reaches SetType again through SetName, but with 0, so the recursion ends
    // there. For id 6 on "/a/x.png" the type becomes JPEG and the name "/a/x.jpg"; deriving from
    // "jpg" then finds JPEG again.
    mType = RowOfId(id).macType;
    AdjustCreatorID();
    AdjustExtension();
}

void KxFileSpec::DeriveTypeFromExtension()
{
    // The extension follows the last dot of the whole full name, so a dot in
    // a folder name counts when the file name has none.
    const long dot = mFullName.findreverse('.');
    // Without a dot the type and creator stay as they were. SetType with an unknown id relies on
    // this: "x.png" becomes "x" and the type '?' remains.
    if (dot < 0)
        return;
    const KxString ext = mFullName.substr(dot + 1, -1);
    const uint32_t type = RowOfExtension(ext.c_str()).macType;
    if (type != mType) {
        mType = type;
        AdjustCreatorID();
    }
}

uint32_t KxFileSpec::GetTypeID() const
{
    return mType;
}

uint32_t KxFileSpec::GetCreatorID() const
{
    return mCreator;
}

// Keeps the present creator if some row pairs it with the type, else takes the type's first: for
// TEXT, '****' stays, but '8BIM' becomes 'ttxt'. A type in no searched row, such as '?', gets
// creator 0.
void KxFileSpec::AdjustCreatorID()
{
    uint32_t firstCreator = 0;
    bool found = false;
    for (int row = 0; row < kKxFileTypeInfoRows; ++row) {
        const KxFileTypeInfo& info = KxFileTypeInfoList[row];
        if (info.macType != mType)
            continue;
        if (info.macCreator == mCreator)
            return;  // the creator fits the type
        if (!found) {
            firstCreator = info.macCreator;
            found = true;
        }
    }
    mCreator = firstCreator;
}

// The extension is the first one listed for the id, so "scan.tiff" set to id 7 becomes "scan.tif".
// An unknown ending counts as part of the base: "report.v2" as TEXT becomes "report.v2.txt".
void KxFileSpec::AdjustExtension()
{
    const KxString ext = Type2Extension(RowOfMacType(mType).id);
    const KxString base = GetBaseName();
    SetName(ext.isEmpty() ? base : base + "." + ext);
}

KxFileType KxFileSpec::Extension2Type(const KxString& ext)
{
    // The extension is passed without its dot; an unknown one gives 0, the id of the closing row.
    return RowOfExtension(ext.c_str()).id;
}

KxString KxFileSpec::Type2Extension(KxFileType id)
{
    if (id == 0)
        return KxString();
    return KxString(RowOfId(id).extension);
}

KxString& KxFileSpec::SubFolderForSpecialFolders()
{
    // One string for the whole process, returned by reference so that a caller can set it. It
    // starts empty; a change affects later SetPath calls, not names already built.
    static KxString subFolder;
    return subFolder;
}
