#pragma once

// The handlers of the module, one group per file; OtherHandler.cpp stores them by name.

#include <heartbeat.pb.h>
#include <item.pb.h>
#include <other.pb.h>

// SessionPushes.cpp
void onHeartbeat(const heartbeat& message);
void onMessageResponse(const messageResponse& message);

// ItemAnswers.cpp
void onUseItem(const msgUseItemResponse& message);
void onDecompose(const decomposeResult& message);
void onStrengthenEquipment(const strengthenEquipmentResponse& message);
void onHeroFragment(const heroFramgentResponse& message);
void onEquipFragment(const equipFramgentResponse& message);

// PageAnswers.cpp
void onCollectionReward(const collectionRewardResponse& message);
void onMapReward(const mapRewardResponse& message);
void onBuyStamina(const buyStaminaResponse& message);
void onBuyVigour(const buyVigourResponse& message);
void onLoginAward(const loginAwardResponse& message);
void onNewYearAward(const newYearAwardResponse& message);
void onRechargeLimitTime(const rechargeLimitTimeResponse& message);
void onAimAward(const aimAwardResponse& message);

// ShownPageAnswers.cpp
void onQueryPlayer(const queryPlayerResponse& message);
void onRecruit(const responseRecruit& message);
void onCDKey(const CDKeyResponse& message);
// Shows the message on the open recruit show page, or on a new one.
void showRecruitPartners(const responseRecruit& message, bool reuseOpenPage);

// AvatarIcon.cpp
void onIcon(const responseIcon& message);
