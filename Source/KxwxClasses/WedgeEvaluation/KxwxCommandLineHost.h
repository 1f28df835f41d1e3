// The command-line run's host in the program: the hidden main window, the
// application object that sends to the library, the string tables and
// standard output.
#pragma once

#include "KxCommandLineRun.h"

class wxWindow;
class KxCommObject;
class KxwxTEPODlg;

class KxwxCommandLineHost : public KxCommandLineHost {
public:
    // Sends through `sender` (the application object); acts on `window`;
    // relative paths mean `startFolder`.
    KxwxCommandLineHost(KxCommObject& sender, KxwxTEPODlg& window,
                        const KxString& startFolder = KxString());

    // Also false once the main window is closed.
    bool Send(const KxMessage& message) override;
    void SetPipeMode(bool pipeMode) override;
    void EnableReport(bool enable) override;
    void SetChartLocked(bool locked) override;
    void Freeze() override;
    void ShowWhitePatches() override;
    void Thaw() override;
    std::vector<KxString> OtherCharts() const override;
    std::vector<KxString> Devices() const override;
    KxString Translate(const KxString& key, const KxString& def) const override;
    // Flushed at once: a script reads the lines while the program ends.
    void PrintLine(const KxString& line) override;
    KxString StartFolder() const override { return mStartFolder; }

private:
    KxCommObject& mSender;
    KxwxTEPODlg& mWindow;
    KxString mStartFolder;
};
