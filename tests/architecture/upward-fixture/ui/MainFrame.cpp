#include "ui/MainFrame.h"

#include <QMainWindow>

#include "dialogs/SpeakDlg.h"
#include "editing/EditorDocument.h"
#include "model/Tag.h"
