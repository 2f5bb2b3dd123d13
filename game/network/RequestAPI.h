#pragma once
// The three parts of one request: the endpoint, the body and an output object (kept for the
// shape of the driver; the answer is handed to the callbacks instead).
template <typename TOperation, typename TInput, typename TOutput>
class RequestAPI {
public:
    TOperation operation;
    TInput input;
    TOutput output;
};
