#pragma once

// Lets the tutorial's stages show their dialogue with clsDialoguePage.
void registerGuideDialogue();
