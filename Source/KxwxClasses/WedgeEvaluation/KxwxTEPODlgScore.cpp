// The score panel of the Evaluation page: the category rows, the total
// score and the verdict of an evaluation result.
#include "KxwxTEPODlg.h"

// The panel's rows, total and verdict follow with the evaluation work of the
// main window.
void KxwxTEPODlg::UpdateScorePanel(const KxString&) {}
