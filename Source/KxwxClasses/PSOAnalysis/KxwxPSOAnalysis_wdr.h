// Layouts of the PSO start, settings and report dialogs: each function
// creates the controls under the parent with their fixed ids and returns
// the top sizer; with `setSizer` it becomes the parent's sizer, and with
// `fit` as well the parent takes its size hints. The groups that the
// dialogs reach later are kept in the sizer variables below.
#pragma once

#include <wx/sizer.h>
#include <wx/window.h>

enum ePSOStartId : int {
    kPSOStartNew = 12050,
    kPSOStartJobLabel = 12051,
    kPSOStartJobName = 12052,
    kPSOStartCustomerLabel = 12053,
    kPSOStartCustomer = 12054,
    kPSOStartMachineLabel = 12055,
    kPSOStartMachine = 12056,
    kPSOStartSheetsLabel = 12057,
    kPSOStartSheets = 12058,
    kPSOStartLayout = 12059,
    kPSOStartAdminister = 12060,
    kPSOStartContinue = 12061,
    kPSOStartReport = 12062,
    kPSOStartJobs = 12063,
    kPSOStartComplete = 12064,
    kPSOStartSumJobLabel = 12065,
    kPSOStartSumJob = 12066,
    kPSOStartSumCustomerLabel = 12067,
    kPSOStartSumCustomer = 12068,
    kPSOStartSumMachineLabel = 12069,
    kPSOStartSumMachine = 12070,
    kPSOStartSumLayoutLabel = 12071,
    kPSOStartSumLayout = 12072,
    kPSOStartGear = 12073,
    kPSOStartSettings = 12074,
};

enum ePSOReportId : int {
    kPSOReportPathLabel = 12075,
    kPSOReportPath = 12076,
    kPSOReportPathButton = 12077,
    kPSOReportJobLabel = 12078,
    kPSOReportJob = 12079,
    kPSOReportCustomerLabel = 12080,
    kPSOReportCustomer = 12081,
    kPSOReportMachineLabel = 12082,
    kPSOReportMachine = 12083,
    kPSOReportCreationLabel = 12084,
    kPSOReportCreationDate = 12085,
    kPSOReportCreationHour = 12086,
    kPSOReportColon = 12087,
    kPSOReportCreationMinute = 12088,
    kPSOReportCreationCustom = 12089,
    kPSOReportPaperNameLabel = 12090,
    kPSOReportPaperName = 12091,
    kPSOReportPaperTypeLabel = 12092,
    kPSOReportPaperType = 12093,
    kPSOReportGlossLabel = 12094,
    kPSOReportGloss = 12095,
    kPSOReportGlossDeviceLabel = 12096,
    kPSOReportGlossDevice = 12097,
    kPSOReportCalDateLabel = 12098,
    kPSOReportCalDate = 12099,
    kPSOReportReferenceLabel = 12100,
    kPSOReportReference = 12101,
    kPSOReportDateLabel = 12102,
    kPSOReportDate = 12103,
    kPSOReportHour = 12104,
    kPSOReportMinute = 12105,
    kPSOReportDateCustom = 12106,
    kPSOReportPrint = 12107,
    kPSOReportProof = 12108,
    kPSOReportClose = 12109,
};

enum ePSOSettingsId : int {
    kPSOSettingsLabel = 12110,
    kPSOSettingsFolder = 12111,
    kPSOSettingsChoose = 12112,
    kPSOSettingsCancel = 12113,
    kPSOSettingsSave = 12114,
};

extern wxSizer* PSOStartNewSizer;
extern wxSizer* PSOExistingJobsSizer;
extern wxSizer* PSOReportJobInfoSizer;
extern wxSizer* PSOReportPaperInfoSizer;
extern wxSizer* PSOReportCreateSizer;

wxSizer* PSOStartDialogFunc(wxWindow* parent, bool fit, bool setSizer);
wxSizer* PSOSettingsDialogFunc(wxWindow* parent, bool fit, bool setSizer);
wxSizer* PSOReportDialogFunc(wxWindow* parent, bool fit, bool setSizer);
