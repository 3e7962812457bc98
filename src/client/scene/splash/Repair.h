#pragma once

// Repair, offered on the update scene and on the login scene alike: its button (btn_clear)
// opens a confirmation (pnl_querenkuang); confirming deletes the downloaded resources, marks
// this version's first run as not done, sets the stored resource version back to 10000 and
// ends the application, so the next start unpacks and updates anew.

namespace engine {
class Node;
}

// Wires the button and the panel's two buttons under the layout's root.
void wireRepair(engine::Node* root);
