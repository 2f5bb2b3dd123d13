#pragma once
// The token balance. Saved and announced (OnTicketChanged) at every change.

class TicketManager {
public:
    TicketManager();

    int CurrentOwnedTicket() const { return currentOwnedTicket; }
    void AddOwnedTicket(int ticketCount);
    // Balance >= ticketCount.
    bool IsEnoughTicket(int ticketCount) const { return currentOwnedTicket >= ticketCount; }
    // Takes the tokens and returns true, or returns false and changes nothing when too few.
    bool MinusOwnedTicket(int ticketCount);

private:
    void Changed();
    int currentOwnedTicket = 0;
};
