#include "dialogs/SpeakDlg.h"

#include <QDialog>

#include "editing/DialogRunner.h"
#include "app/Main.h"
