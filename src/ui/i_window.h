// IWindow: what the window record can open and close.
#pragma once

namespace hm {

class IWindow {
public:
    // A destroyed window is forgotten by the record, so it is never closed after it is gone.
    virtual ~IWindow();
    virtual void OpenWindow() = 0;
    virtual void CloseWindow() = 0;
};

} // namespace hm
