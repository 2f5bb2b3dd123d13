/*
 * Keeps the token balance in memory, loaded once from the local prefs; both mutations end in
 * Changed, which stores the value before posting the message.
 */
#include "game/economy/TicketManager.h"

#include "game/core/message/MessageManager.h"
#include "game/persistence/LocalPrefsManager.h"

TicketManager::TicketManager() : currentOwnedTicket(LocalPrefsManager::Instance().CurrentTicket()) {}

void TicketManager::AddOwnedTicket(int ticketCount) {
    currentOwnedTicket += ticketCount;
    Changed();
}

bool TicketManager::MinusOwnedTicket(int ticketCount) {
    // An exact match passes: 5 tokens minus 5 leaves 0.
    if (currentOwnedTicket < ticketCount) return false;
    currentOwnedTicket -= ticketCount;
    Changed();
    return true;
}

void TicketManager::Changed() {
    LocalPrefsManager::Instance().SetCurrentTicket(currentOwnedTicket);
    Message::MessageManager::Instance().SendMessage(Message::MessageName::OnTicketChanged);
}
