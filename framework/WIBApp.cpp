/*
 * Base application whose constructor sets gApp and whose destructor clears it; its hooks do
 * nothing.
 */
#include "framework/WIBApp.h"

WIBApp* gApp = nullptr;

WIBApp::WIBApp() { gApp = this; }

WIBApp::~WIBApp() { gApp = nullptr; }

int16_t WIBApp::HandleKey(uint8_t, int16_t) { return 0; }

int WIBApp::Startup() { return 0; }

void WIBApp::SpareHookA() {}

void WIBApp::SpareHookB() {}
