#pragma once

class QTextEdit;

// Gives an import's target text view the text colour of the current appearance:
// white in the dark appearance, black in the light one.
void applyImportTextColour(QTextEdit *target);
