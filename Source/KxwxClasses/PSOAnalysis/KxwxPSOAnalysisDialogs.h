// The PSO job dialogs. The main window creates four of them once (message
// 8120 with data 0 or more), all with that message's reference id, and
// shows them on the library's requests; the settings dialog belongs to the
// start dialog. Each dialog has its own header; this one gathers them.
#pragma once

#include "KxwxPSOJobProcessingDialog.h"
#include "KxwxPSOReportDialog.h"
#include "KxwxPSOSettings.h"
#include "KxwxPSOSheetLayoutDialog.h"
#include "KxwxPSOStartDialog.h"
