// What the tests and their plug-in share: ids and the plug-in's private DllMessage codes.
#pragma once

enum : unsigned {
    kProcedureView = 10,
    kObjectView = 20,
    kHelpControl = 21,
    kCmdHostView = 2001, // command table: open the host view "SONET"
    kCmdAction = 2002,   // command table: action 7
    kCmdOwnView = 2003,  // command table: open view 20 by number
    kPlainPictButton = 30, // a one-face picture button
    kMenuCommand = 100,
    kPluginString = 9500,
    kMsgEvents = 9001,   // *lParam = the plug-in's event list (std::vector<std::string>*)
    kMsgSetStatus = 9002, // wParam: the status fnSet reports
    kMsgActionStatus = 9003,
    kMsgRowCount = 9004, // wParam: VWM_GETROWCOUNT's answer for container 4000
    kMsgNoObjectWindow = 9005, // wParam 1: view 20's class function makes no window
};
