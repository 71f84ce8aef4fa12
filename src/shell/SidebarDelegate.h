#pragma once

// Receives the sidebar's selected row (the page number of the chosen tool).
class SidebarDelegate {
public:
    virtual ~SidebarDelegate() = default;
    virtual void sidebarDidSelectRow(int row) = 0;
};
