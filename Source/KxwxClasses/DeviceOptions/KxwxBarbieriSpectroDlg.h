// The set-up wizard of the barbieri Spectro LFP and Spectropad: positioning
// pages on which the operator drives the measuring head to the chart corners
// (LFP without auto positioning only), then the options page with Start and
// Stop. The library owns every option and the head: the wizard sends its
// choices and head commands and shows what comes back.
#pragma once

#include <cstdint>

#include "KxArray.h"
#include "KxwxDeviceOptionsBaseDlg.h"

class wxChoice;
class wxKeyEvent;
class wxSpinEvent;

class KxwxDeviceOptionsBarbieriSpectroDlg : public KxwxDeviceOptionsBaseDlg {
public:
    enum Pages { kPositioningPage = 0, kOptionsPage = 1 };
    // Page modes the library sets with 4613 data 12 and 13.
    static constexpr int kFirstChartPage = 12;
    static constexpr int kLaterChartPage = 13;

    KxwxDeviceOptionsBarbieriSpectroDlg(wxWindow* parent, long refID, const KxString& deviceName);
    ~KxwxDeviceOptionsBarbieriSpectroDlg() override;

    bool Show(bool show = true) override;
    // Runs the modal loop only when the wizard is neither modal nor shown.
    int ShowModal() override;
    void DoMessage(const KxMessage& message) override;
    // In a later chart page closing asks whether to abort the measurement.
    void OnClose(wxCloseEvent& event) override;
    void InitOptions(const KxMessage& message) override;
    void OnCommandEvent(wxCommandEvent& event) override;
    // The info line, as given.
    virtual void SetInfoText(const KxString& text);

    // The state the library and the operator have brought the wizard to.
    const KxArray<int>& PageList() const { return mPages; }
    int PageIndex() const { return mPageIndex; }
    int PageMode() const { return mPageMode; }
    bool IsMeasuring() const { return mMeasuring; }
    KxString Corners() const { return mCorners; }
    KxString Position() const { return mPosition; }

private:
    void DoTranslation();
    void UpdatePages();
    void ChangePage(int page, bool moveHead);
    void RefreshPage();
    // The wizard as large as the page it shows and the navigation row, no
    // larger: a page does not keep the room another page needs.
    void FitToPage();
    int GetPageIndex(int kind) const;
    // The kind of the page at the index; -1 outside the list.
    int PageKind(int index) const;
    void ShowTargetOptions(bool show);
    void ShowMeasureOptions(bool show);
    // Whether the flow that sent them may go on.
    bool SendTargetOpts();
    void UpdateObserver(const KxMessage& message);
    void UpdateIlluminant(const KxMessage& message);
    void UpdateMeasCondition(const KxMessage& message);
    void UpdateApertureSize(const KxMessage& message);
    void UpdateUI();
    bool AutoPositioningOffered();
    void AskToAbort(wxCloseEvent& event);
    void ReleaseAfterQuestion();

    // Positioning.
    void ChangePosition(int corner, bool moveHead);
    void StoreCornerOnLeaving();
    void DoMoveHead(int buttonId, int distance);
    // Whether the flow that moved the head goes on (the library may end the
    // wizard in its answer).
    bool DoMoveCommand(const KxString& command);
    int GetMoveDistance();
    void DoSendPosition();
    void DoSetFocus(int id);
    // As DoMoveCommand.
    bool SendHeadCommand(const KxString& command);
    void ConnectKeyDownEvent(wxWindow* window);
    void OnKeyEvent(wxKeyEvent& event);
    void OnEnterPosition(wxCommandEvent& event);
    void OnSpinCtrlEvent(wxSpinEvent& event);
    void UpdateTargetCorner(int corner, int32_t* x, int32_t* y);
    void SetTargetCorners(bool send);
    void UpdateTargetCorners(const KxString& corners);
    void UpdateCurrentPosition(const KxString& position);
    void UpdateAutoPositioning(const KxString& text);
    // Both position fields as numbers; false when either is not one.
    bool TypedPosition(int32_t& x, int32_t& y);

    int mPageIndex = 0;
    KxArray<int> mPages;
    int mPositioningFlags = 0;
    KxString mCorners;
    KxString mPosition;
    wxWindow* mBook = nullptr;
    bool mLFP = false;
    bool mHeadUp = true;
    bool mMeasuring = false;
    int mPageMode = kFirstChartPage;
    int mPageNumber = 0;
    // Set while the abort question is open: a second close request is
    // answered as refused instead of asking again.
    bool mAskingToAbort = false;

    wxDECLARE_EVENT_TABLE();
};

// Refills the choice with the blank-separated words of the list (the first
// becomes the selection) and enables it exactly when the list is not empty.
void UpdateChoiceBox(wxChoice* choice, const KxString& list);
