/*
 * Binds each message of this module to its handler, under the name the message arrives by.
 */
#include "client/packetHandler/otherHandler/OtherHandler.h"

#include "client/packetHandler/TypedHandler.h"
#include "client/packetHandler/otherHandler/Handlers.h"

void registerOtherHandlers() {
    // The template argument is the message type the handler takes and the string is the name it is
    // stored under, so type, name and handler have to agree within a line.
    addTypedHandler<heartbeat>("heartbeat", onHeartbeat);
    addTypedHandler<messageResponse>("messageResponse", onMessageResponse);
    // Handlers that resume an await repeat this same name in their own file; changing it means
    // changing both places.
    addTypedHandler<msgUseItemResponse>("msgUseItemResponse", onUseItem);
    addTypedHandler<responseIcon>("responseIcon", onIcon);
    addTypedHandler<decomposeResult>("decomposeResult", onDecompose);
    addTypedHandler<collectionRewardResponse>("collectionRewardResponse", onCollectionReward);
    addTypedHandler<strengthenEquipmentResponse>("strengthenEquipmentResponse", onStrengthenEquipment);
    // "Framgent" is how the protobuf types themselves are spelled, so the name keeps that spelling
    // too.
    addTypedHandler<heroFramgentResponse>("heroFramgentResponse", onHeroFragment);
    addTypedHandler<equipFramgentResponse>("equipFramgentResponse", onEquipFragment);
    addTypedHandler<queryPlayerResponse>("queryPlayerResponse", onQueryPlayer);
    addTypedHandler<mapRewardResponse>("mapRewardResponse", onMapReward);
    addTypedHandler<responseRecruit>("responseRecruit", onRecruit);
    addTypedHandler<buyStaminaResponse>("buyStaminaResponse", onBuyStamina);
    addTypedHandler<buyVigourResponse>("buyVigourResponse", onBuyVigour);
    addTypedHandler<loginAwardResponse>("loginAwardResponse", onLoginAward);
    addTypedHandler<newYearAwardResponse>("newYearAwardResponse", onNewYearAward);
    addTypedHandler<rechargeLimitTimeResponse>("rechargeLimitTimeResponse", onRechargeLimitTime);
    addTypedHandler<CDKeyResponse>("CDKeyResponse", onCDKey);
    addTypedHandler<aimAwardResponse>("aimAwardResponse", onAimAward);
}
