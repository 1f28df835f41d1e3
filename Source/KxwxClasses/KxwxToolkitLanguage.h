// The toolkit's own texts in the program's language: the stock buttons of
// its boxes and dialogs (Yes, No, OK, Cancel and the like) and GTK's own
// dialogs (the file chooser, the print dialog). The program chooses its
// language itself (KxLanguage); the toolkit would otherwise speak English
// whatever that language is.
#pragma once

class wxMessageDialog;

// Loads the toolkit's message catalog for the language (from the bundle's
// Resources/locale, else from the system's; none for English, the language
// the toolkit's texts are written in), lets GTK's texts follow it
// (LC_MESSAGES) and names it as the toolkit's own locale, whose form of a
// day the date pickers show. The environment and the rest of the C
// library's locale (numbers among it) stay as they are. Called once the
// language is chosen, before any window shows.
void KxwxUseToolkitLanguage(int language);

// Names the box's buttons (those its style gives) with the toolkit's stock
// texts in the program's language, so that the box does not depend on
// GTK's catalogs, which the system may lack.
void KxwxNameBoxButtons(wxMessageDialog& box);
