// Ids that resource files of the class library's applications share.
#pragma once

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
#ifndef AFX_IDS_APP_TITLE
#define AFX_IDS_APP_TITLE 0xE000
#endif
