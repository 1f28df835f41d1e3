// KxFileSpec names a file: a full name (folder path and file name), the file
// type and creator codes that go with the file's kind, and the built-in table
// of file kinds by extension.
#ifndef KXFILENAME_H
#define KXFILENAME_H

#include <cstdint>

#include "KxString.h"

// The folders by which a KxFileSpec names its folder (the paths come
// from KxMacGetPath, KxMacTools.h).
enum KxFolderType : int32_t {
    kKxFolderNone = 0,
    kKxFolderProfiles = 1,  // local colour profiles, else the user's
    kKxFolderLocalProfiles = 2,
    kKxFolderUserProfiles = 3,
    kKxFolderPreferences = 4,  // takes the process-wide sub folder
    kKxFolderDocuments = 5,
    kKxFolderTemporary = 6,
    kKxFolderNoneAlt = 7,
    kKxFolderSharedData = 8,     // takes the process-wide sub folder
    kKxFolderSharedDataAlt = 9,  // takes the process-wide sub folder
    kKxFolderPreferencesPlain = 10,
    kKxFolderTrash = 11,
    kKxFolderResourcesAlt = 12,
    kKxFolderResources = 13,
    kKxFolderApplication = 14,  // the folder holding the bundle, ends in "/"
    kKxFolderExecutable = 15,   // the executable's folder, ends in "/"
    kKxFolderApplications = 16,
    kKxFolderVendorPreferences = 17,  // the preferences folder + "/Brelvik"
    kKxFolderPreferencesPlainAlt = 18,
};

// The id of a file kind in KxFileTypeInfoList: 1 to 33; 0 is no type.
using KxFileType = int32_t;

// A four-character code: its characters, the first in the highest byte.
constexpr uint32_t KxFourCharCode(const char (&code)[5])
{
    return (static_cast<uint32_t>(static_cast<unsigned char>(code[0])) << 24) |
           (static_cast<uint32_t>(static_cast<unsigned char>(code[1])) << 16) |
           (static_cast<uint32_t>(static_cast<unsigned char>(code[2])) << 8) |
           static_cast<uint32_t>(static_cast<unsigned char>(code[3]));
}

struct KxFileTypeInfo {
    KxFileType id;
    uint32_t macType;
    uint32_t macCreator;
    const char* extension;  // lower case, without the dot
};

// The file kinds, 52 rows and a closing row (id 0, type and creator 63,
// empty extension). Lookups take the first matching row, the closing row
// when none matches.
constexpr int kKxFileTypeInfoRows = 52;
extern const KxFileTypeInfo KxFileTypeInfoList[kKxFileTypeInfoRows + 1];

// Names a file or a folder (a full name that ends in "/"). Plain value; it
// touches the file system only through the folder lookup of SetPath.
class KxFileSpec {
public:
    explicit KxFileSpec(const KxString& name = KxString(), KxFolderType folder = kKxFolderNone);
    virtual ~KxFileSpec();
    KxFileSpec(const KxFileSpec&) = default;
    KxFileSpec& operator=(const KxFileSpec&) = default;

    KxString GetFullName() const;
    KxString GetNativeFullName() const;
    // Stores the name with every "//" made "/" and derives the type from the
    // extension.
    void SetFullName(const KxString& fullName);
    void SetNativeFullName(const KxString& fullName);

    KxString GetPath() const;      // up to and including the last "/"
    KxString GetName() const;      // after the last "/"
    KxString GetBaseName() const;  // the name without a known extension
    bool IsFile() const;           // the name part is not empty

    void SetName(const KxString& name);
    // Puts the name into the folder of that type (error 3 above 18).
    void SetPath(KxFolderType folder);
    void Compose(const KxString& path, const KxString& name);
    static bool IsAbsolute(const KxString& name);

    // id 0 derives type and creator from the extension; another id sets the
    // kind's type and creator and gives the name the kind's extension.
    void SetType(KxFileType id);
    uint32_t GetTypeID() const;
    uint32_t GetCreatorID() const;
    void AdjustCreatorID();
    void AdjustExtension();

    static KxFileType Extension2Type(const KxString& ext);
    static KxString Type2Extension(KxFileType id);

    // Appended by SetPath to the folders of types 4, 8 and 9 when not empty.
    static KxString& SubFolderForSpecialFolders();

private:
    void DeriveTypeFromExtension();

    KxString mFullName;
    uint32_t mType = 0;
    uint32_t mCreator = 0;
};

#endif
