/*
 * Reads and writes settings by exchanging messages with the application library. A request goes
 * out through CallApp, and the library's reply comes back into DoMessage, which leaves the value
 * in mAnswer for GetString to pick up. The three small classes differ only in the command they
 * pass, so each one takes only its own kind of answer.
 */
#include "KxwxData.h"

#include "KxMessageCmd.h"
#include "KxSettingsIds.h"

namespace {

const char kSeparator[] = " = ";
constexpr long kSeparatorLength = sizeof kSeparator - 1;

}  // namespace

KxwxData::KxwxData(int32_t command, int32_t refID) : KxCommObject(refID, true), mCommand(command) {}

KxString KxwxData::GetString(const KxString& key, const KxString& defaultValue)
{
    // Without this reset, a request that gets no answer would return the previous key's value.
    mAnswer = "";
    CallApp(KxMessage(mCommand, GetRefID(), kKxSettingRead, key, 0));
    return mAnswer.isEmpty() ? defaultValue : mAnswer;
}

void KxwxData::SetString(const KxString& key, const KxString& value)
{
    CallApp(KxMessage(mCommand, GetRefID(), kKxSettingWrite, key + kSeparator + value, 0));
}

bool KxwxData::GetBoolean(const KxString& key, bool defaultValue)
{
    // The empty default makes a missing answer recognisable, so defaultValue is returned as it is
    // and never goes through atob.
    const KxString value = GetString(key, KxString());
    return value.isEmpty() ? defaultValue : value.atob();
}

void KxwxData::DoMessage(const KxMessage& message)
{
    if (message.GetCmd() != mCommand) {
        KxCommObject::DoMessage(message);
        return;
    }
    // "key = value": everything after the first separator; nothing when
    // the separator is missing or stands first.
    const KxString text = message.GetStr();
    const long at = text.find(kSeparator, 0, false);
    mAnswer = at > 0 ? text.substr(at + kSeparatorLength, -1) : KxString();
}

KxwxPrefs::KxwxPrefs() : KxwxData(CmdPrefValue, kKxSettingsRefID) {}

void KxwxPrefs::Save()
{
    CallApp(KxMessage(CmdSavePrefs, GetRefID(), 0, KxString(), 0));
}

KxwxAppData::KxwxAppData() : KxwxData(CmdAppDataValue, kKxSettingsRefID) {}

KxwxGlobalData::KxwxGlobalData() : KxwxData(CmdGlobalDataValue, kKxSettingsRefID) {}
