// The ids of the PSO dialogs' controls: the start, settings and report
// dialogs, the sheet layout editor and the job processing dialog. Free of
// the toolkit, so that the layouts, the dialogs and the tests that drive the
// running program all name the same numbers.
#pragma once

// Control ids shared by several PSO layouts.
enum ePSOControlId : int {
    // Lies inside the number range of the sheet layout editor, whose ids step over it; a new id
    // there must not take 12005.
    kPSOIdLine = 12005,  // the horizontal line above the report buttons
};

// The enums here are unscoped: their names share one scope, hence the long prefixes, and their
// values convert to int without a cast. No number occurs twice across them, so an id names one
// control whichever dialog it belongs to. This block fills 12050 to 12074 without a gap, so there
// is no room to extend it in place.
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

// The two date groups are not built alike. The creation group has an id for its colon, so its
// minute is the date's id plus 3 (12085 and 12088); in the later group it is plus 2 (12103 and
// 12105). An offset worked out for one does not fit the other.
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

// Continues directly after the report block and holds the highest numbers here; 12115 is the first
// one after it.
enum ePSOSettingsId : int {
    kPSOSettingsLabel = 12110,
    kPSOSettingsFolder = 12111,
    kPSOSettingsChoose = 12112,
    kPSOSettingsCancel = 12113,
    kPSOSettingsSave = 12114,
};

// The row after the grid is not the grid's id plus 1, because 12005 is kPSOIdLine. The row buttons
// are numbered up, add, delete, down, so up and down are not neighbours.
enum ePSOSheetLayoutId : int {
    kPSOLayoutChoice = 12000,
    kPSOLayoutName = 12001,
    kPSOLayoutSave = 12002,
    kPSOLayoutDelete = 12003,
    kPSOLayoutGrid = 12004,
    kPSOLayoutRowUp = 12006,
    kPSOLayoutRowAdd = 12007,
    kPSOLayoutRowDelete = 12008,
    kPSOLayoutRowDown = 12009,
    kPSOLayoutPageLabel = 12010,
    kPSOLayoutPage = 12011,
    kPSOLayoutTypeLabel = 12012,
    kPSOLayoutType = 12013,
    kPSOLayoutDescriptionLabel = 12014,
    kPSOLayoutDescription = 12015,
};

// Starts at 12033, leaving 12016 to 12032 unassigned in these enums. The four step buttons run
// from previous sheet to next sheet with the two page steps in between.
enum ePSOJobProcessingId : int {
    kPSOJobSheetLabel = 12033,
    kPSOJobSheet = 12034,
    kPSOJobWedgeLabel = 12035,
    kPSOJobWedge = 12036,
    kPSOJobPageLabel = 12037,
    kPSOJobPage = 12038,
    kPSOJobDescriptionLabel = 12039,
    kPSOJobDescription = 12040,
    kPSOJobGrid = 12041,
    kPSOJobPreviousSheet = 12042,
    kPSOJobPreviousPage = 12043,
    kPSOJobNextPage = 12044,
    kPSOJobNextSheet = 12045,
    kPSOJobAutosave = 12046,
    kPSOJobSaveAndNext = 12047,
    kPSOJobIndicator = 12048,
    kPSOJobStatus = 12049,
};
