// Each SDL function listed in LazySdlFunctions.inc gets an entry here that jumps through its slot.
// A slot first holds the function's own resolver stub: the first call loads the library (on
// demand, so a program that never draws or plays sound never maps SDL) and looks the function
// up, writes it into the slot, and continues into it with the caller's arguments untouched.
// x86-64, System V calling convention.

    .section .data.plateful_sdl_slots, "aw"
    .p2align 3
    .globl plateful_sdl_slots
    .hidden plateful_sdl_slots
plateful_sdl_slots:
#define PLATEFUL_SDL_FUNCTION(name) plateful_sdl_slot_##name: .quad plateful_sdl_stub_##name;
#include "engine/sdl/LazySdlFunctions.inc"
#undef PLATEFUL_SDL_FUNCTION

    .text
#define PLATEFUL_SDL_FUNCTION(name) \
    .globl name; \
    .type name, @function; \
    .p2align 4; \
name: \
    jmp *(plateful_sdl_slot_##name)(%rip); \
plateful_sdl_stub_##name: \
    leaq (plateful_sdl_slot_##name)(%rip), %r11; \
    jmp plateful_sdl_resolve_and_call; \
    .size name, . - name;
#include "engine/sdl/LazySdlFunctions.inc"
#undef PLATEFUL_SDL_FUNCTION

// %r11: the slot. Keeps every argument register (and %al, the vector count of a variadic call),
// asks plateful_sdl_resolve(slot) for the function, and jumps into it.
    .p2align 4
    .type plateful_sdl_resolve_and_call, @function
plateful_sdl_resolve_and_call:
    pushq %rdi
    pushq %rsi
    pushq %rdx
    pushq %rcx
    pushq %r8
    pushq %r9
    pushq %rax
    subq $128, %rsp
    movdqu %xmm0, 0(%rsp)
    movdqu %xmm1, 16(%rsp)
    movdqu %xmm2, 32(%rsp)
    movdqu %xmm3, 48(%rsp)
    movdqu %xmm4, 64(%rsp)
    movdqu %xmm5, 80(%rsp)
    movdqu %xmm6, 96(%rsp)
    movdqu %xmm7, 112(%rsp)
    movq %r11, %rdi
    call plateful_sdl_resolve@PLT
    movq %rax, %r11
    movdqu 0(%rsp), %xmm0
    movdqu 16(%rsp), %xmm1
    movdqu 32(%rsp), %xmm2
    movdqu 48(%rsp), %xmm3
    movdqu 64(%rsp), %xmm4
    movdqu 80(%rsp), %xmm5
    movdqu 96(%rsp), %xmm6
    movdqu 112(%rsp), %xmm7
    addq $128, %rsp
    popq %rax
    popq %r9
    popq %r8
    popq %rcx
    popq %rdx
    popq %rsi
    popq %rdi
    jmp *%r11
    .size plateful_sdl_resolve_and_call, . - plateful_sdl_resolve_and_call

    .section .note.GNU-stack, "", @progbits
