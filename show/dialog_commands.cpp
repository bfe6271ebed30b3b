// The view's commands that open the settings and list-manager dialogs.
#include "show/zorvik3_view.h"

void CZorvik3View::OnSequenceSettings() {}

void CZorvik3View::OnManageLists() {}
