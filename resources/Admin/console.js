// The operator's console. Everything it shows comes from /admin/api/ on this server; player data
// is only ever put into the page as text, never as markup.
'use strict';

const state = { csrf: '', view: 'payouts' };
const views = ['login', 'payouts', 'players', 'player', 'today', 'audit'];
const $ = (id) => document.getElementById(id);

function money(cents) { return '$' + (Number(cents) / 100).toFixed(2); }
function when(ms) { return ms ? new Date(Number(ms)).toISOString().slice(0, 16).replace('T', ' ') + ' UTC' : ''; }
const kindNames = { redeem: 'Redemption', gift_card: 'Gift card' };
const rewardKinds = { 2: 'cash', 4: 'coins', 6: 'gift card' };

function el(tag, text, className) {
  const node = document.createElement(tag);
  if (text !== undefined && text !== null) node.textContent = String(text);
  if (className) node.className = className;
  return node;
}

function say(text, ok) {
  const box = $('message');
  box.textContent = text;
  box.className = ok ? 'ok' : '';
  box.hidden = !text;
}

async function api(method, path, body) {
  const init = { method, credentials: 'same-origin', headers: {} };
  if (method !== 'GET') {
    init.headers['Content-Type'] = 'application/json';
    init.headers['X-CSRF-Token'] = state.csrf;
    init.body = JSON.stringify(body || {});
  }
  const res = await fetch('/admin/api/' + path, init);
  let answer = {};
  try { answer = await res.json(); } catch (e) { answer = { msg: 'the server answered ' + res.status }; }
  if (res.status === 401 && path !== 'login') {
    showLogin(answer.msg || 'log in first');
    throw new Error(answer.msg);
  }
  if (!res.ok) throw new Error(answer.msg || ('the server answered ' + res.status));
  return answer.data;
}

function show(view) {
  for (const v of views) $(v + '-view').hidden = v !== view;
  for (const a of document.querySelectorAll('nav a')) {
    a.classList.toggle('active', a.dataset.view === view || (view === 'player' && a.dataset.view === 'players'));
  }
}

function showLogin(why) {
  state.csrf = '';
  $('nav').hidden = true;
  $('who').hidden = true;
  show('login');
  say(why && why !== 'log in first' ? why : '');
  $('login-name').focus();
}

function loggedIn(session) {
  state.csrf = session.csrf_token;
  $('actor').textContent = session.actor;
  $('nav').hidden = false;
  $('who').hidden = false;
  route();
}

// Rows of text cells; a cell may also be a ready node.
function fill(tableId, rows, columns) {
  const body = $(tableId).tBodies[0];
  body.replaceChildren();
  if (!rows.length) {
    const tr = el('tr');
    const td = el('td', 'nothing here', 'empty');
    td.colSpan = $(tableId).tHead.rows[0].cells.length;
    tr.append(td);
    body.append(tr);
    return;
  }
  for (const row of rows) {
    const tr = el('tr');
    for (const col of columns) {
      const value = col.get(row);
      const td = value instanceof Node ? el('td') : el('td', value);
      if (value instanceof Node) td.append(value);
      if (col.num) td.className = 'num';
      if (col.cls) td.className = col.cls(row);
      tr.append(td);
    }
    body.append(tr);
  }
}

function playerLink(uid) {
  const a = el('a', uid);
  a.href = '#player/' + encodeURIComponent(uid);
  return a;
}

async function loadPayouts() {
  const data = await api('GET', 'payouts');
  $('pending-count').textContent = '(' + data.pending.length + ')';
  fill('pending', data.pending, [
    { get: (p) => when(p.created_ms) },
    { get: (p) => kindNames[p.kind] || p.kind },
    { get: (p) => playerLink(p.uid) },
    { get: (p) => p.email },
    { get: (p) => money(p.amount_cents), num: true },
    { get: (p) => p.account_age_days, num: true },
    { get: (p) => money(p.approved_before_cents) + ' (' + p.approved_before_count + ')', num: true },
    { get: (p) => money(p.today_cents), num: true },
    { get: (p) => payoutActions(p), cls: () => 'actions' },
  ]);
  fill('handled', data.handled, [
    { get: (h) => when(h.handled_ms) },
    { get: (h) => h.actor },
    { get: (h) => h.state, cls: (h) => 'state-' + h.state },
    { get: (h) => h.reason },
    { get: (h) => (kindNames[h.kind] || h.kind) + ' #' + h.id },
    { get: (h) => playerLink(h.uid) },
    { get: (h) => h.email },
    { get: (h) => money(h.amount_cents), num: true },
  ]);
}

function payoutActions(p) {
  const box = el('span');
  const sent = el('button', 'Mark sent', 'primary');
  sent.type = 'button';
  sent.dataset.action = 'sent';
  const reason = el('input');
  reason.placeholder = 'reason to refuse';
  reason.maxLength = 500;
  const refuse = el('button', 'Refuse', 'danger');
  refuse.type = 'button';
  refuse.dataset.action = 'refuse';
  const which = { kind: p.kind, id: p.id };
  sent.addEventListener('click', () => decide('sent', which, ''));
  refuse.addEventListener('click', () => {
    if (!reason.value.trim()) { say('Say why the payout is refused.'); reason.focus(); return; }
    decide('refuse', which, reason.value.trim());
  });
  box.append(sent, reason, refuse);
  return box;
}

async function decide(action, which, reason) {
  try {
    await api('POST', 'payouts/' + action, Object.assign({ reason }, which));
    say((kindNames[which.kind] || which.kind) + ' #' + which.id + (action === 'sent' ? ' marked sent.' : ' refused.'), true);
  } catch (e) {
    say(e.message);
  }
  await loadPayouts().catch((e) => say(e.message));
}

async function search(q) {
  const data = await api('GET', 'players?q=' + encodeURIComponent(q));
  fill('players', data.players, [
    { get: (p) => playerLink(p.uid) },
    { get: (p) => p.email },
    { get: (p) => p.utype },
    { get: (p) => when(p.created_ms) },
  ]);
}

async function loadPlayer(uid) {
  const data = await api('GET', 'players/' + encodeURIComponent(uid));
  const a = data.account;
  $('player-uid').textContent = a.uid;
  const facts = [
    ['Created', when(a.created_ms)],
    ['Last login', when(a.updated_ms)],
    ['User type', a.utype],
    ['E-mail', a.email || 'none'],
    ['Device id', a.device_ids.idfa || 'none'],
    ['Advertising id', a.device_ids.gaid || 'none'],
    ['Attribution id', a.device_ids.android_id || 'none'],
    ['Country, platform', [a.country, a.platform].filter(Boolean).join(', ')],
    ['Own invitation code', a.invitation_code + ' (used by ' + a.invited_count + ')'],
    ['Invited by', a.invited_by ? a.invited_by.uid + ' with ' + a.invited_by.code + ', ' + when(a.invited_by.created_ms) : 'nobody'],
  ];
  const dl = $('player-account');
  dl.replaceChildren();
  for (const [k, v] of facts) dl.append(el('dt', k), el('dd', v));
  fill('player-redemptions', data.redemptions, [
    { get: (r) => when(r.created_ms) },
    { get: (r) => '#' + r.withdraw_id },
    { get: (r) => '$' + Number(r.amount).toFixed(2), num: true },
    { get: (r) => r.coins, num: true },
    { get: (r) => r.email },
    { get: (r) => r.state, cls: (r) => 'state-' + r.state },
    { get: (r) => r.reason },
    { get: (r) => r.actor ? r.actor + ', ' + when(r.handled_ms) : '' },
  ]);
  fill('player-rewards', data.special_rewards, [
    { get: (r) => when(r.created_ms) },
    { get: (r) => '#' + r.reward_id },
    { get: (r) => rewardKinds[r.reward_type] || r.reward_type },
    { get: (r) => r.reward_type === 6 ? '$' + Number(r.amount).toFixed(2) : r.amount, num: true },
    { get: (r) => r.email },
  ]);
  fill('player-checks', data.cash_checks, [
    { get: (r) => when(r.created_ms) },
    { get: (r) => r.reward_id },
    { get: (r) => r.amount, num: true },
  ]);
  fill('player-emails', data.email_changes, [
    { get: (r) => when(r.created_ms) },
    { get: (r) => r.old || '(none)' },
    { get: (r) => r.new },
  ]);
}

const svgNs = 'http://www.w3.org/2000/svg';
function svg(tag, attrs, text) {
  const node = document.createElementNS(svgNs, tag);
  for (const [k, v] of Object.entries(attrs)) node.setAttribute(k, String(v));
  if (text !== undefined) node.textContent = String(text);
  return node;
}

// Grouped bars, one group a day; series: [{name, colour, get}].
function drawBars(chart, days, series, format) {
  chart.replaceChildren();
  const width = 640, height = 200, left = 44, bottom = 24, top = 18;
  const plotW = width - left - 8, plotH = height - bottom - top;
  let max = 0;
  for (const d of days) for (const s of series) max = Math.max(max, s.get(d));
  if (max <= 0) max = 1;
  chart.append(svg('line', { x1: left, y1: top + plotH, x2: width - 8, y2: top + plotH, stroke: '#bbb' }));
  chart.append(svg('text', { x: 4, y: top + 4 }, format(max)));
  chart.append(svg('text', { x: 4, y: top + plotH }, format(0)));
  const groupW = plotW / days.length;
  const barW = Math.max(2, (groupW - 6) / series.length);
  days.forEach((d, i) => {
    series.forEach((s, j) => {
      const value = s.get(d);
      const h = Math.round((value / max) * plotH);
      const bar = svg('rect', { x: left + i * groupW + 3 + j * barW, y: top + plotH - h, width: barW - 1, height: h, fill: s.colour });
      bar.append(svg('title', {}, d.day + ' ' + s.name + ': ' + format(value)));
      chart.append(bar);
    });
    if (i % 2 === 0 || days.length <= 8) {
      chart.append(svg('text', { x: left + i * groupW + 2, y: height - 8 }, d.day.slice(5)));
    }
  });
  series.forEach((s, j) => {
    chart.append(svg('rect', { x: left + 10 + j * 130, y: 4, width: 10, height: 10, fill: s.colour }));
    chart.append(svg('text', { x: left + 24 + j * 130, y: 13 }, s.name));
  });
}

async function loadToday() {
  const data = await api('GET', 'today');
  const t = data.today;
  $('today-day').textContent = t.day + ' (UTC)';
  const cards = [
    ['Logins', t.logins],
    ['New accounts', t.new_accounts],
    ['Active players', t.active_players],
    ['Special rewards drawn', t.special_rewards],
    ['Approved', money(t.approved_cents)],
    ['Sent', money(t.sent_cents)],
    ['Daily budget left', money(data.budget_left_cents) + ' of ' + money(data.daily_budget_cents)],
  ];
  const box = $('today-cards');
  box.replaceChildren();
  for (const [label, value] of cards) {
    const card = el('div', null, 'card');
    card.append(el('div', value, 'value'), el('div', label, 'label'));
    box.append(card);
  }
  drawBars($('money-chart'), data.days, [
    { name: 'approved', colour: '#c0562b', get: (d) => d.approved_cents },
    { name: 'sent', colour: '#2f7d4a', get: (d) => d.sent_cents },
  ], money);
  drawBars($('players-chart'), data.days, [
    { name: 'active players', colour: '#4a6fa5', get: (d) => d.active_players },
    { name: 'logins', colour: '#9bb0d0', get: (d) => d.logins },
  ], (v) => String(Math.round(v)));
  fill('days', data.days.slice().reverse(), [
    { get: (d) => d.day },
    { get: (d) => d.logins, num: true },
    { get: (d) => d.new_accounts, num: true },
    { get: (d) => d.active_players, num: true },
    { get: (d) => d.special_rewards, num: true },
    { get: (d) => money(d.approved_cents), num: true },
    { get: (d) => money(d.sent_cents), num: true },
  ]);
}

async function loadAudit() {
  const data = await api('GET', 'audit');
  fill('audit', data.audit, [
    { get: (e) => when(e.created_ms) },
    { get: (e) => e.actor },
    { get: (e) => e.action },
    { get: (e) => e.target },
    { get: (e) => e.detail },
    { get: (e) => e.peer },
  ]);
}

async function route() {
  if (!state.csrf) return;
  const hash = decodeURIComponent(location.hash.slice(1)) || 'payouts';
  try {
    if (hash.startsWith('player/')) {
      show('player');
      await loadPlayer(hash.slice(7));
    } else if (hash === 'players') {
      show('players');
      $('search-q').focus();
    } else if (hash === 'today') {
      show('today');
      await loadToday();
    } else if (hash === 'audit') {
      show('audit');
      await loadAudit();
    } else {
      show('payouts');
      await loadPayouts();
    }
  } catch (e) {
    say(e.message);
  }
}

document.addEventListener('DOMContentLoaded', () => {
  $('login-form').addEventListener('submit', async (event) => {
    event.preventDefault();
    try {
      const session = await api('POST', 'login', { name: $('login-name').value.trim(), password: $('login-password').value });
      $('login-password').value = '';
      say('');
      loggedIn(session);
    } catch (e) {
      say(e.message);
    }
  });
  $('logout').addEventListener('click', async () => {
    try { await api('POST', 'logout'); } catch (e) { /* the session is gone either way */ }
    showLogin('');
  });
  $('search-form').addEventListener('submit', (event) => {
    event.preventDefault();
    say('');
    search($('search-q').value.trim()).catch((e) => say(e.message));
  });
  window.addEventListener('hashchange', () => { say(''); route(); });
  api('GET', 'session').then(loggedIn).catch(() => showLogin(''));
});
