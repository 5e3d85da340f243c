#include "framework/WIBApp.h"

WIBApp* gApp = nullptr;

WIBApp::WIBApp() { gApp = this; }

WIBApp::~WIBApp() { gApp = nullptr; }

int WIBApp::HandleKey(uint8_t key, uint16_t modifiers) { return 0; }

int WIBApp::Startup() { return 0; }

void WIBApp::SpareHookA() {}

void WIBApp::SpareHookB() {}
